/*
 * Checks registration input before it is sent. A name is trimmed of blanks, then checked for
 * length in bytes, and only then checked for forbidden bytes. The contact checks run in a fixed
 * order and report the first field that fails.
 */
#include "net/rules/registration_rules.h"

namespace net::rules {

namespace {
// The set includes the space, so a name with a blank inside it fails even though outer blanks are
// trimmed.
constexpr std::string_view kForbiddenNameBytes = "~`!@#$%^&*()+={[}]|\\:; '<,>.?/";
}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    // An empty or all-blank text gives an empty view.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    // "  ab \n" gives "ab".
    return text.substr(first, last - first + 1);
}

NameProblem CheckNameLength(std::string_view gbkName) {
    const std::string_view name = TrimBlanks(gbkName);
    if (name.empty()) return NameProblem::kEmpty;
    // Length is counted in bytes, so a GBK double-byte character counts as 2.
    if (name.size() < kMinNameBytes || name.size() > kMaxNameBytes) return NameProblem::kBadLength;
    return NameProblem::kNone;
}

bool HasForbiddenByte(std::string_view gbkName) {
    return gbkName.find_first_of(kForbiddenNameBytes) != std::string_view::npos;
}

NameProblem CheckName(std::string_view gbkName) {
    const NameProblem length = CheckNameLength(gbkName);
    if (length != NameProblem::kNone) return length;
    // The name is trimmed again here, so outer blanks are never flagged as forbidden.
    return HasForbiddenByte(TrimBlanks(gbkName)) ? NameProblem::kForbiddenByte : NameProblem::kNone;
}

ContactProblem CheckContactFields(std::string_view email, std::string_view idCard,
                                  std::string_view telephone, std::string_view referrer) {
    // Only the presence of an '@' is checked.
    if (email.find('@') == std::string_view::npos) return ContactProblem::kEmail;
    // Only the length is checked: 15 or 18 bytes, with any content.
    if (idCard.size() != 15 && idCard.size() != 18) return ContactProblem::kIdCard;
    if (telephone.size() < kMinTelephoneBytes || telephone.size() > kMaxTelephoneBytes)
        return ContactProblem::kTelephone;
    // An empty referrer passes, since the field is optional.
    if (!referrer.empty() && referrer.size() != kReferrerBytes) return ContactProblem::kReferrer;
    return ContactProblem::kNone;
}

}  // namespace net::rules
