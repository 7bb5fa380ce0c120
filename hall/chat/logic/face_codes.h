#pragma once
// Face codes in chat text: "\=" + page letter + two digits. Page 'a' is for everybody, 'b' for
// members of level 1 and up, 'c' for level 2 and up; each page has faces 0 to 53, whose
// pictures are "Faces/<letter><number>.gif" (no leading zeros).
#include <QList>
#include <QString>
#include <functional>

namespace hall::chat {

inline constexpr int kFacesPerPage = 54;
inline constexpr int kFacePages = 3;
inline constexpr int kFaceColumns = 9;
inline constexpr int kFaceCodeLength = 5;

inline const QString kFaceTierTooLowText = QStringLiteral("<会员等级不够，无法显示该表情>");

// The code of face `number` of page 0..2 ('a'..'c').
QString FaceCode(int page, int number);
// "a5" for page 'a', face 5: the picture's base name.
QString FacePictureName(QChar letter, int number);
// Whether a member of `memberLevel` may show faces of page `letter`.
bool FaceAllowed(QChar letter, int memberLevel);

// A run of a rendered text: plain text, or a face to show as its picture.
struct FaceSegment {
    QString text;         // plain text (empty for a face)
    QString pictureName;  // "a5" for a face; empty for text
    bool operator==(const FaceSegment&) const = default;
};

// Splits `text` into text and faces. A code with a letter other than a, b, c or a number of 54
// or more stays text; a code above the member's level becomes kFaceTierTooLowText; a code whose
// picture does not exist (`pictureExists(name)` false) stays text. Adjacent text is merged.
QList<FaceSegment> RenderFaceCodes(const QString& text, int memberLevel,
                                   const std::function<bool(const QString&)>& pictureExists);

}  // namespace hall::chat
