/*
 * Maps the name-check and registration messages between named values and their wire layouts. Each
 * FromLayout reads back the slots its ToLayout writes, with one exception: an empty referrer text
 * is replaced on receipt.
 */
#include "net/messages/registration.h"

namespace net::registration {

CheckNameRequest ToLayout(const CheckName& request) {
    CheckNameRequest layout;
    layout.userNumber = request.userNumber;
    // The name goes in the second text, which is where FromLayout reads it.
    layout.second = request.name;  // the first text stays empty
    return layout;
}

CheckName FromLayout(const TwoTextBody& layout) { return {layout.userNumber, layout.second}; }

CheckNameReply ToLayout(const NameAnswer& reply) {
    CheckNameReply layout;
    // The verdict travels in the first int, and the shown text travels beside it.
    layout.first = reply.verdict;
    layout.text = reply.text;
    return layout;
}

NameAnswer FromLayout(const TwoIntTextBody& layout) { return {layout.first, layout.text}; }

RegisterRequest ToLayout(const Request& request) {
    RegisterRequest layout;
    layout.userNumber = request.userNumber;
    layout.t1 = request.name;
    layout.b1 = request.gender;
    layout.b2 = request.clientKind;
    layout.i1 = request.face;
    layout.t2 = request.referrer;
    layout.t3 = request.telephone;
    layout.t5 = request.email;
    layout.t7 = request.idCard;
    layout.t10 = request.password;
    return layout;
}

Request FromLayout(const UserRecordBody& layout) {
    Request request;
    request.userNumber = layout.userNumber;
    request.name = layout.t1;
    request.gender = layout.b1;
    request.clientKind = layout.b2;
    request.face = layout.i1;
    // An empty referrer text is read as kNoReferrer, so a receiver sees "0" just as for a request
    // that named no referrer.
    request.referrer = layout.t2.empty() ? kNoReferrer : layout.t2;
    request.telephone = layout.t3;
    request.email = layout.t5;
    request.idCard = layout.t7;
    request.password = layout.t10;
    return request;
}

RegisterReply ToLayout(const Reply& reply) {
    RegisterReply layout;
    // The reply body is filled by index: ints[0] is the result and ints[1] the new user number,
    // then texts 0..2 hold the number text, link and text. FromLayout reads the same slots.
    layout.ints[0] = reply.result;
    layout.ints[1] = reply.userNumber;
    layout.texts[0] = reply.userNumberText;
    layout.texts[1] = reply.link;
    layout.texts[2] = reply.text;
    return layout;
}

Reply FromLayout(const ThreeTextIntBody& layout) {
    Reply reply;
    reply.result = layout.ints[0];
    reply.userNumber = layout.ints[1];
    reply.userNumberText = layout.texts[0];
    reply.link = layout.texts[1];
    reply.text = layout.texts[2];
    return reply;
}

}  // namespace net::registration
