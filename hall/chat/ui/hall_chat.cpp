/*
 * Builds and owns the hall's chat parts. It makes a RoomChatController from the login's identity
 * and context, plugs it into the session's chat link as receiver, and gives it the private chat
 * window list. Panes and the blessing dialog are created on demand and talk to the same
 * controller.
 */
#include "hall/chat/ui/hall_chat.h"

#include "hall/chat/ui/blessing_dialog.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/ui/message_box.h"
#include "platform/fetch.h"
#include "platform/shell_open.h"

namespace hall::chat {

namespace {

constexpr int kCatalogueFetchSeconds = 30;

ChatIdentity IdentityOf(const login::LoginSession& login) {
    ChatIdentity own;
    own.number = login.userNumber;
    own.name = login.accountName;
    own.password = login.password;
    own.gender = login.gender;
    own.face = login.faceNumber;
    own.memberLevel = login.memberTier;
    return own;
}

}  // namespace

HallChat::HallChat(net::NetSession& session, const login::LoginSession& login,
                   HallChatOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      link_(session),
      pace_(net::SteadyClock()),
      loginContext_(login) {
    // The controller keeps references to loginContext_, link_, pace_ and alerts_; these are
    // declared before controller_, so they are built before it and destroyed after it.
    controller_ = std::make_unique<RoomChatController>(
        IdentityOf(login), loginContext_, link_, pace_, alerts_,
        RoomChatSettings{options_.webBase, options_.currentFolder + QStringLiteral("NoTalk.ini")});
    link_.setReceiver(controller_->receiver());
    // Filled in before the window list is built, so private windows and later panes get a working
    // opener.
    if (!options_.pane.opener) options_.pane.opener = [](const QString& url) { ShellOpenUrl(url); };
    windows_ = std::make_unique<PrivateChatWindowList>(
        *controller_, options_.programFolder + QStringLiteral("Faces/"), options_.pane.opener);
    controller_->setPrivateWindows(windows_.get());
}

HallChat::~HallChat() {
    // Clears the controller's pointer before the list is destroyed, so nothing reaches freed
    // windows.
    controller_->setPrivateWindows(nullptr);
    windows_.reset();
}

void HallChat::useRoomModel(const room::RoomModel& model) {
    // Assigning frees the previous context, so the controller is pointed at the new one straight
    // away.
    roomContext_ = std::make_unique<RoomModelChatContext>(model);
    controller_->setRoomContext(*roomContext_);
}

ChatPane* HallChat::createPane(QWidget* parent) {
    return new ChatPane(*controller_, options_.pane, parent);
}

void HallChat::runBlessingDialog(QWidget* parent) {
    const QString folder = options_.currentFolder;
    const QString host = options_.downloadHost;
    const BlessingTreeLoad load =
        LoadBlessingTree(folder, options_.blessingFile, [&](const QString& name) {
            // The catalogue file is fetched from the download host's /downexe/ path into the
            // current folder under the same name, waiting up to kCatalogueFetchSeconds.
            return FetchToFile(host, QStringLiteral("/downexe/") + name, folder + name,
                               kCatalogueFetchSeconds);
        });
    // The message is shown, but the dialog still runs with whatever tree was loaded.
    if (!load.message.isEmpty())
        ShowMessageBox(parent, HallTitle(), load.message, MessageIcon::Information);
    BlessingDialog dialog(load.tree, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    const BlessingChoice c = dialog.choice();
    controller_->sendBlessing(c.kind, c.receiver, c.secondReceiver, c.blessing);
}

}  // namespace hall::chat
