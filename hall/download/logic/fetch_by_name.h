#pragma once
// The quiet synchronous download: host + path into the current folder under the URL's file
// name, replacing an older file only once the new one is complete.
#include <QString>

namespace hall::download {

// The file name of a URL path: the text after its last '/' (query and fragment dropped).
// Empty for a path that names no file ("/", "/downexe/", "/..").
QString UrlFileName(const QString& path);

// Downloads host + path into `folder` (the current folder when empty) under UrlFileName(path).
// Failures are silent: the result is false and an older file stays as it was.
bool FetchByName(const QString& host, const QString& path, const QString& folder = {});

}  // namespace hall::download
