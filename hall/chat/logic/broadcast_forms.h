#pragma once
// The rules of the loudspeaker and blessing dialogs, and the blessing catalogue as the
// blessing dialog's tree shows it.
#include <QList>
#include <QString>
#include <functional>

#include "formats/blessing_catalogue.h"

namespace hall::chat {

inline constexpr int kLoudspeakerMaxChars = 200;
inline constexpr int kReceiverNumberMaxChars = 6;
inline constexpr int kNoBlessingChosen = -1;

// What the remaining-characters label shows.
inline int LoudspeakerCharsLeft(const QString& text) {
    return kLoudspeakerMaxChars - int(text.size());
}
// The refusal of "发 送", or an empty text when the dialog may end with OK.
QString LoudspeakerSendError(const QString& text);

// A receiver number box keeps only digits: anything else empties it.
bool IsReceiverNumberText(const QString& text);
// The refusal of the blessing dialog's "发 送" (the two boxes of the chosen kind), or empty.
QString BlessingSendError(const QString& first, const QString& second, int chosenBlessing);

struct BlessingEntry {
    int number = 0;
    QString label;  // "<number>-<title>"
    bool operator==(const BlessingEntry&) const = default;
};
struct BlessingGroupNode {
    QString name;
    QList<BlessingEntry> entries;
    bool operator==(const BlessingGroupNode&) const = default;
};

// The groups with a name, in file order, each with its blessings in file order.
QList<BlessingGroupNode> BlessingTree(const blessing::Catalogue& catalogue);

struct BlessingTreeLoad {
    QList<BlessingGroupNode> tree;
    QString message;  // shown to the user when not empty
};
// Reads the catalogue `fileName` from `folder` (ending in '/'); a missing file is first fetched
// by name from the download server (`fetch(fileName)` puts it into the folder). An empty name
// gives the message "找不到响应的下载文件"; a missing or malformed file leaves the tree empty.
BlessingTreeLoad LoadBlessingTree(const QString& folder, const QString& fileName,
                                  const std::function<bool(const QString&)>& fetch);

}  // namespace hall::chat
