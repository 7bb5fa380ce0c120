/*
 * Encodes face picks as five-character codes and renders chat text back into runs of plain text
 * and face pictures. RenderFaceCodes scans the text and checks each candidate code against its
 * page letter, the face count and the member level. It then asks the caller whether a picture
 * exists, while AddText merges neighbouring text runs.
 */
#include "hall/chat/logic/face_codes.h"

namespace hall::chat {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

void AddText(QList<FaceSegment>& out, const QString& text) {
    if (text.isEmpty()) return;
    // Text is appended to the last segment only when that segment is text, so two text segments
    // never sit side by side.
    if (!out.isEmpty() && out.back().pictureName.isEmpty()) {
        out.back().text += text;
    } else {
        out.push_back({text, {}});
    }
}

}  // namespace

QString FaceCode(int page, int number) {
    // For example, page 1 and face 5 give "\=b05": the letter is offset from 'a' and the number is
    // zero-padded to two digits.
    return QStringLiteral("\\=%1%2").arg(QChar(u'a' + page)).arg(number, 2, 10, QLatin1Char('0'));
}

// There is no padding here, so 'b' and 5 give "b5".
QString FacePictureName(QChar letter, int number) { return letter + QString::number(number); }

bool FaceAllowed(QChar letter, int memberLevel) {
    switch (letter.unicode()) {
        case u'a':
            // Any level from 0 up may use page a; a negative level may use no page.
            return memberLevel >= 0;
        case u'b':
            return memberLevel > 0;
        case u'c':
            return memberLevel >= 2;
        default:
            return false;
    }
}

QList<FaceSegment> RenderFaceCodes(const QString& text, int memberLevel,
                                   const std::function<bool(const QString&)>& pictureExists) {
    QList<FaceSegment> out;
    qsizetype plainFrom = 0;
    qsizetype i = 0;
    // A code needs five characters, so a tail shorter than that is never checked.
    while (i + kFaceCodeLength <= text.size()) {
        const QChar letter = text[i + 2];
        const bool code = text[i] == u'\\' && text[i + 1] == u'=' &&
                          (letter == u'a' || letter == u'b' || letter == u'c') &&
                          IsDigit(text[i + 3]) && IsDigit(text[i + 4]);
        const int number =
            code ? (text[i + 3].unicode() - u'0') * 10 + text[i + 4].unicode() - u'0' : -1;
        // For text that is not a code, or a number from 54 to 99, the scan moves on by only one
        // character, so a code starting inside it is still found.
        if (!code || number >= kFacesPerPage) {
            ++i;
            continue;
        }
        if (!FaceAllowed(letter, memberLevel)) {
            // The plain text before the code and the refusal text join into one run, and the code
            // itself is replaced.
            AddText(out, text.mid(plainFrom, i - plainFrom) + kFaceTierTooLowText);
        } else {
            const QString name = FacePictureName(letter, number);
            if (!pictureExists || !pictureExists(name)) {
                // plainFrom stays put, so the code's characters are later copied along with the
                // surrounding text.
                i += kFaceCodeLength;
                continue;  // no picture: the code stays as it was typed
            }
            AddText(out, text.mid(plainFrom, i - plainFrom));
            out.push_back({{}, name});
        }
        i += kFaceCodeLength;
        plainFrom = i;
    }
    // This adds the tail after the last handled code; an empty input yields an empty list.
    AddText(out, text.mid(plainFrom));
    return out;
}

}  // namespace hall::chat
