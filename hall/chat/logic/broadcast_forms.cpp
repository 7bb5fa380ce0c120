/*
 * Implements the loudspeaker and blessing dialog checks and turns a blessing catalogue into the
 * dialog's tree of groups and entries. LoadBlessingTree is the entry point: it fetches the file
 * when it is missing, reads it with the blessing reader and hands the catalogue to BlessingTree.
 */
#include "hall/chat/logic/broadcast_forms.h"

#include <QFileInfo>

#include "hall/chat/logic/chat_texts.h"

namespace hall::chat {

QString LoudspeakerSendError(const QString& text) {
    return text.isEmpty() ? texts::kLoudspeakerEmpty : QString();
}

bool IsReceiverNumberText(const QString& text) {
    for (QChar c : text) {
        // An empty text passes, so an emptied box counts as valid.
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

QString BlessingSendError(const QString& first, const QString& second, int chosenBlessing) {
    // Only two empty boxes are refused; one filled box is enough, and the receiver check comes
    // before the blessing check.
    if (first.isEmpty() && second.isEmpty()) return texts::kNoReceiver;
    if (chosenBlessing == kNoBlessingChosen) return texts::kNoBlessing;
    return {};
}

QList<BlessingGroupNode> BlessingTree(const blessing::Catalogue& catalogue) {
    QList<BlessingGroupNode> tree;
    for (const blessing::Group& group : catalogue.groups) {
        // An unnamed group is dropped together with all its blessings.
        if (group.name.empty()) continue;
        BlessingGroupNode node{QString::fromStdString(group.name), {}};
        // Each named group scans every blessing. A blessing whose group number matches no named
        // group appears nowhere.
        for (const blessing::Blessing& b : catalogue.blessings) {
            if (b.group != group.number) continue;
            // For example, number 7 with title "abc" gives the label "7-abc".
            node.entries.push_back({b.number, QStringLiteral("%1-%2").arg(b.number).arg(
                                                  QString::fromStdString(b.title))});
        }
        tree.push_back(std::move(node));
    }
    return tree;
}

BlessingTreeLoad LoadBlessingTree(const QString& folder, const QString& fileName,
                                  const std::function<bool(const QString&)>& fetch) {
    const QString path = folder + fileName;
    if (fileName.isEmpty()) return {{}, texts::kNoCatalogue};
    // The fetch result is ignored: success is judged only by whether the read below yields a
    // catalogue.
    if (!QFileInfo::exists(path) && fetch) fetch(fileName);
    const blessing::ReadResult read = blessing::ReadCatalogueFile(path.toStdString());
    // A failed read gives an empty tree and no message, unlike an empty file name.
    if (!read.catalogue) return {};
    return {BlessingTree(*read.catalogue), {}};
}

}  // namespace hall::chat
