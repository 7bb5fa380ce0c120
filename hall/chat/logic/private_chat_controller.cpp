/*
 * Drives one private chat window: it takes button presses and face picks from the view, checks
 * them against the room chat controller's rules and sends through it. The partner is kept by name
 * and resolved to a user number on each action through the room context. blocked_ mirrors the
 * partner's NoTalk.ini entry; initialise reads it and sets the button text.
 */
#include "hall/chat/logic/private_chat_controller.h"

#include "hall/chat/logic/chat_texts.h"
#include "hall/chat/logic/face_codes.h"
#include "hall/chat/logic/room_chat_controller.h"
#include "platform/gbk_text.h"

namespace hall::chat {

PrivateChatController::PrivateChatController(QString partner, RoomChatController& chat,
                                             PrivateChatView& view)
    : partner_(std::move(partner)), chat_(chat), view_(view) {}

QString PrivateChatController::title() const { return texts::kPrivateTitle.arg(partner_); }

void PrivateChatController::initialise() {
    // A partner not found in the room resolves to number 0, and that number is what is looked up.
    blocked_ = chat_.noTalk().blocked(chat_.room().numberOfName(partner_));
    view_.setBlockButtonText(blocked_ ? texts::kUnblock : texts::kBlock);
}

void PrivateChatController::sendPressed() {
    // The face picker closes on every press, even when nothing is sent.
    view_.hideFacePicker();
    const int32_t partnerNumber = chat_.room().numberOfName(partner_);
    const QString text = view_.inputText();
    // For empty input nothing is appended and nothing is cleared.
    if (text.isEmpty()) return;
    const bool staff = chat_.ownIsStaff();
    // Length is counted in GBK bytes, so each Chinese character counts as two. Staff skip both
    // this check and the 20-game rule.
    if (GbkByteCount(text) > kWhisperMaxChars && !staff) {
        // This refusal uses ColouredLine's default height, unlike the 20-game refusal, which
        // passes kLineTwips.
        view_.appendLine(ColouredLine(texts::kWhisperTooLong, kRed), chat_.own().memberLevel);
        return;
    }
    if (chat_.room().ownGamesPlayed() < 20 && !staff) {
        view_.appendLine(ColouredLine(texts::kWhisperTwentyGames, kRed, kLineTwips),
                         chat_.own().memberLevel);
        return;
    }
    chat_.sendWhisper(text, partnerNumber);
    // The input is cleared only after a send, so refused text stays in the box.
    view_.clearInput();
}

void PrivateChatController::blockPressed() {
    const int32_t partnerNumber = chat_.room().numberOfName(partner_);
    // The button follows the file: a write that failed leaves it as it was.
    if (!blocked_) {
        if (chat_.noTalk().block(partnerNumber)) blocked_ = true;
    } else {
        if (chat_.noTalk().unblock(partnerNumber)) blocked_ = false;
    }
    view_.setBlockButtonText(blocked_ ? texts::kUnblock : texts::kBlock);
}

void PrivateChatController::colourPressed() {
    view_.appendLine(ColouredLine(texts::kColourNotOpen, kRed, kLineTwips),
                     chat_.own().memberLevel);
}

void PrivateChatController::faceChosen(int page, int number) {
    // Out-of-range picks are ignored; for example, page 3 or face 54 leaves the input unchanged.
    if (page < 0 || page >= kFacePages || number < 0 || number >= kFacesPerPage) return;
    view_.appendToInput(FaceCode(page, number));
}

void PrivateChatController::showChatLine(const QString& name, const QString& text, LineKind kind,
                                         int memberLevel) {
    // memberLevel is the level the view uses to decide which face codes in this line render as
    // pictures.
    view_.appendLine(PrivateLine(name, text, kind), memberLevel);
}

}  // namespace hall::chat
