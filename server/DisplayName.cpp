/*
 * Turns raw text into a DisplayName, or nullopt when it is not acceptable. Parse trims spaces,
 * converts to UTF-16 for ICU, composes to NFC and has FollowsRules judge the result; the composed
 * text becomes the name, and its case-folded skeleton becomes the key. The ICU helpers share one
 * pattern: a first call measures, a second fills a buffer of that size. Their failures also end in
 * nullopt, so a caller cannot tell an ICU error from a refused name.
 */
#include "server/DisplayName.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace kt::server {
namespace {

// Longer input can never trim down to a valid name (20 characters of at most 4 bytes each,
// with room for spaces around it).
constexpr size_t kMaxInputBytes = 256;

std::optional<std::u16string> ToUtf16(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  // Measuring without a buffer reports overflow, so that code is expected here; invalid UTF-8
  // gives another failure. The status is reset below because ICU functions return at once when
  // handed a failed one.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string out(static_cast<size_t>(length), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

std::optional<std::string> ToUtf8(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::string out(static_cast<size_t>(length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

std::optional<std::u16string> Normalize(const UNormalizer2* form, const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const auto length = static_cast<int32_t>(text.size());
  int32_t needed = unorm2_normalize(form, text.data(), length, nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string out(static_cast<size_t>(needed), u'\0');
  status = U_ZERO_ERROR;
  unorm2_normalize(form, text.data(), length, out.data(), needed, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

// The skeleton of UTS #39: texts that look alike (Latin "a", Cyrillic "а", Greek "α"...) get
// the same one.
std::optional<std::u16string> Skeleton(const std::u16string& text) {
  // Opened once, on first use, and kept for the life of the process. If opening fails the pointer
  // stays null, and later names are refused too until a restart.
  static USpoofChecker* const checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* opened = uspoof_open(&status);
    return U_SUCCESS(status) ? opened : nullptr;
  }();
  if (checker == nullptr) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const auto length = static_cast<int32_t>(text.size());
  const int32_t needed = uspoof_getSkeleton(checker, 0, text.data(), length, nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::u16string out(static_cast<size_t>(needed), u'\0');
  status = U_ZERO_ERROR;
  uspoof_getSkeleton(checker, 0, text.data(), length, out.data(), needed, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return out;
}

enum class Kind { Letter, Mark, Other, Refused };

// Space and underscore are picked out first, since their Unicode categories would land in Refused
// along with symbols, emoji, control and format characters, and enclosing marks.
Kind Classify(UChar32 c) {
  if (c == u' ' || c == u'_') return Kind::Other;
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
      return Kind::Letter;
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
      return Kind::Mark;
    case U_DECIMAL_DIGIT_NUMBER:
      return Kind::Other;
    default:
      return Kind::Refused;
  }
}

bool FollowsRules(const std::u16string& text) {
  int count = 0;
  Kind previous = Kind::Other;
  for (size_t i = 0; i < text.size();) {
    UChar32 c = 0;
    // Reads a whole code point and moves i past it, two units for a surrogate pair, so the loop
    // has no step of its own.
    U16_NEXT(text.data(), i, text.size(), c);
    const Kind kind = Classify(c);
    if (kind == Kind::Refused) return false;
    // A mark needs a letter before it, directly or through other marks. Starting previous at Other
    // refuses a mark at the front, and a digit or space cannot carry one.
    if (kind == Kind::Mark && previous != Kind::Letter && previous != Kind::Mark) return false;
    previous = kind;
    // Marks count too: two letters and a mark that does not compose make 3, enough for the
    // minimum.
    ++count;
  }
  return count >= DisplayName::kMinCharacters && count <= DisplayName::kMaxCharacters;
}

}  // namespace

std::optional<DisplayName> DisplayName::Parse(std::string_view text) {
  if (text.size() > kMaxInputBytes) return std::nullopt;
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
  if (U_FAILURE(status)) return std::nullopt;

  const auto utf16 = ToUtf16(text);
  if (!utf16) return std::nullopt;
  // Composing comes before counting, so "e" followed by a combining acute is one character.
  const auto composed = Normalize(nfc, *utf16);
  if (!composed || !FollowsRules(*composed)) return std::nullopt;
  // Folding comes before the skeleton, which maps look-alikes but not upper to lower case; without
  // it "ALI" and "ali" would get different keys.
  const auto folded = Normalize(fold, *composed);
  if (!folded) return std::nullopt;
  const auto skeleton = Skeleton(*folded);
  if (!skeleton) return std::nullopt;
  auto name = ToUtf8(*composed);
  auto key = ToUtf8(*skeleton);
  if (!name || !key) return std::nullopt;
  return DisplayName(std::move(*name), std::move(*key));
}

}  // namespace kt::server
