#pragma once
// The one conversion pair between the GBK bytes of files and the wire and the QString of the
// programs, plus the byte count every length limit is measured in.
#include <QString>
#include <string>
#include <string_view>

// Decodes GBK bytes; invalid sequences become U+FFFD.
QString FromGbk(std::string_view gbk);
// Encodes to GBK; characters GBK cannot hold become '?'.
std::string ToGbk(const QString& text);
// Number of GBK bytes ToGbk(text) produces.
int GbkByteCount(const QString& text);
// ToGbk cut to at most maxBytes bytes without splitting a double-byte character.
std::string ToGbkLimited(const QString& text, int maxBytes);
// The longest prefix of text whose GBK form fits in maxBytes bytes.
QString LimitGbkBytes(const QString& text, int maxBytes);
