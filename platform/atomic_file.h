#pragma once
// Replacing a file so that a crash or a failed write at any moment leaves either the old
// content or the new content, never a mix.
#include <QByteArrayView>
#include <QString>

// Writes bytes to a new file beside `path` with permissions `mode`, flushes it to disk and
// renames it over `path`. On failure the old file is untouched and false is returned.
bool ReplaceFileAtomically(const QString& path, QByteArrayView bytes, unsigned mode = 0600);
