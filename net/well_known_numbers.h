#pragma once
// Numbers both programs and the centre agree on without sending them.
#include <cstdint>

namespace net {

// Default ports when the server list gives none: login and game servers, chat server.
inline constexpr int kDefaultGamePort = 5000;
inline constexpr int kDefaultChatPort = 4003;

// The user number requests carry before a login reply gives the real one.
inline constexpr int32_t kGuestUserNumber = 700000;

// The centre's staff: room and chat limits do not apply to them.
inline constexpr int32_t kFirstStaffNumber = 700000;
inline constexpr int32_t kLastStaffNumber = 700010;
constexpr bool IsStaffNumber(int32_t number) {
    return number >= kFirstStaffNumber && number <= kLastStaffNumber;
}

// Portraits (faces) are numbered 1 to kFaceCount; face n is drawn from picture r<n-1>.
inline constexpr int kFaceCount = 134;
constexpr bool IsValidFace(int32_t face) { return face >= 1 && face <= kFaceCount; }

}  // namespace net
