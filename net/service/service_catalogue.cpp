/*
 * Looks a service type code up in the catalogue table by a linear scan, and builds an empty
 * message of that type's layout. Both expand NET_SERVICE_TABLE, so they know the same codes, and a
 * compile-time check refuses a table that lists a code twice.
 */
#include "net/service/service_catalogue.h"

namespace net::service {

namespace {

constexpr bool TypesAreUnique() {
    constexpr int n = sizeof kServiceMessageTable / sizeof kServiceMessageTable[0];
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (kServiceMessageTable[i].type == kServiceMessageTable[j].type) return false;
        }
    }
    return true;
}
static_assert(TypesAreUnique(), "a service message type is listed twice");

}  // namespace

const ServiceMessageInfo* FindServiceMessage(int32_t type) {
    for (const ServiceMessageInfo& info : kServiceMessageTable) {
        if (info.type == type) return &info;
    }
    return nullptr;
}

std::unique_ptr<Packet> MakeServiceLayoutFor(int32_t type) {
    switch (type) {
#define NET_SERVICE_CASE(code, Name, L, D) \
    case code:                             \
        return std::make_unique<Name##Msg>();
        // One case per table row, so that, for example, 119 yields a fresh StatisticsRequestMsg
        // and any code not listed falls to nullptr.
        NET_SERVICE_TABLE(NET_SERVICE_CASE)
#undef NET_SERVICE_CASE
        default:
            return nullptr;
    }
}

}  // namespace net::service
