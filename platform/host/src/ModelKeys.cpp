/*
 * Turns key texts into ModelKey values, says which keys each kind of JSON object takes, and
 * suggests a near match for a misspelt text. For a key of the file the reader calls FindModelKey,
 * tests the result against the bits of KeysOf, and on a miss asks NearestKey for a suggestion;
 * NearestText does the same for names that come from the file itself. The enum, the text table,
 * the length switch and the owner lists describe the same keys, so a new key has to be entered in
 * all four.
 */
#include "ModelKeys.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace ppr_host {

namespace {

// In ModelKey order.
const char* const kKeyTexts[kModelKeyCount] = {
    "root",
    "flows",
    "configurations",
    "rules",
    "view",
    "timeUnit",
    "driftingSystemSelector",
    "proxyType",
    "id",
    "name",
    "kind",
    "processType",
    "category",
    "duration",
    "duration5",
    "duration7",
    "cycleTime",
    "displayStatus",
    "flowCategory",
    "premisesUsed",
    "structureMode",
    "driftable",
    "fixed",
    "effectiveIn",
    "links",
    "pathItems",
    "children",
    "row",
    "expandable",
    "from",
    "family",
    "value",
    "type",
    "flags",
    "further",
    "comment",
};

KeySet Keys(std::initializer_list<ModelKey> keys) {
  // Starting from the comment bit lets every owner take "comment" without listing it. kUnknownKey
  // must not be in the list: its value of -1 is no valid shift for KeyBit.
  KeySet set = KeyBit(kKeyComment);
  for (ModelKey key : keys) set |= KeyBit(key);
  return set;
}

// Edit distance with adjacent transpositions counted as one edit.
size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i characters of `a` and the first j of `b`; row 0
  // and column 0 compare with an empty text. Time and memory grow with the product of the lengths,
  // so the callers limit these first.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two neighbours swapped cost one edit, not two: for "nmae" and "name", d[3][3] becomes
      // d[1][1] + 1 = 1, and the matching last letter keeps it at 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed: tolower is undefined for the negative values that bytes
  // of UTF-8 text can have as plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether `text` (as long as `key`) is `key`: with the length known here the
// comparison is a few word compares, where a library call would cost more
// than the comparison of a key this short.
template <std::size_t N>
bool Is(const char* text, const char (&key)[N]) {
  // N counts the literal's closing NUL, hence N - 1. The length of `text` is not checked here, so
  // a call belongs under the `case` of its key's length; under a shorter one it would read past
  // the text.
  return std::memcmp(text, key, N - 1) == 0;
}

}  // namespace

// The match is exact, case included: "Id" gives kUnknownKey and is left to NearestKey. `text`
// needs no closing NUL, as `length` bounds it.
ModelKey FindModelKey(const char* text, std::size_t length) {
  // Keys are looked up for every member of a file: only the keys of the
  // same length are compared, a handful at most. The texts are those of
  // kKeyTexts.
  switch (length) {
    case 2:
      if (Is(text, "id")) return kKeyId;
      break;
    case 3:
      if (Is(text, "row")) return kKeyRow;
      break;
    case 4:
      if (Is(text, "from")) return kKeyFrom;
      if (Is(text, "kind")) return kKeyKind;
      if (Is(text, "name")) return kKeyName;
      if (Is(text, "root")) return kKeyRoot;
      if (Is(text, "type")) return kKeyType;
      if (Is(text, "view")) return kKeyView;
      break;
    case 5:
      if (Is(text, "links")) return kKeyLinks;
      if (Is(text, "value")) return kKeyValue;
      if (Is(text, "flags")) return kKeyFlags;
      if (Is(text, "flows")) return kKeyFlows;
      if (Is(text, "fixed")) return kKeyFixed;
      if (Is(text, "rules")) return kKeyRules;
      break;
    case 6:
      if (Is(text, "family")) return kKeyFamily;
      break;
    case 7:
      if (Is(text, "comment")) return kKeyComment;
      if (Is(text, "further")) return kKeyFurther;
      break;
    case 8:
      if (Is(text, "duration")) return kKeyDuration;
      if (Is(text, "category")) return kKeyCategory;
      if (Is(text, "children")) return kKeyChildren;
      if (Is(text, "timeUnit")) return kKeyTimeUnit;
      break;
    case 9:
      if (Is(text, "duration5")) return kKeyDuration5;
      if (Is(text, "duration7")) return kKeyDuration7;
      if (Is(text, "cycleTime")) return kKeyCycleTime;
      if (Is(text, "driftable")) return kKeyDriftable;
      if (Is(text, "pathItems")) return kKeyPathItems;
      if (Is(text, "proxyType")) return kKeyProxyType;
      break;
    case 10:
      if (Is(text, "expandable")) return kKeyExpandable;
      break;
    case 11:
      if (Is(text, "effectiveIn")) return kKeyEffectiveIn;
      if (Is(text, "processType")) return kKeyProcessType;
      break;
    case 12:
      if (Is(text, "flowCategory")) return kKeyFlowCategory;
      if (Is(text, "premisesUsed")) return kKeyPremisesUsed;
      break;
    case 13:
      if (Is(text, "displayStatus")) return kKeyDisplayStatus;
      if (Is(text, "structureMode")) return kKeyStructureMode;
      break;
    case 14:
      if (Is(text, "configurations")) return kKeyConfigurations;
      break;
    case 22:
      if (Is(text, "driftingSystemSelector")) return kKeyDriftingSystemSelector;
      break;
    default:
      break;
  }
  return kUnknownKey;
}

// kUnknownKey would index before the table, so it gives "". kModelKeyCount is no key and must not
// be passed.
const char* ModelKeyText(ModelKey key) { return key >= 0 ? kKeyTexts[key] : ""; }

namespace {

KeySet OwnerKeys(KeyOwner owner) {
  switch (owner) {
    case KeyOwner::kModel:
      return Keys(
          {kKeyRoot, kKeyFlows, kKeyConfigurations, kKeyRules, kKeyView, kKeyName, kKeyTimeUnit});
    case KeyOwner::kRules:
      return Keys({kKeyDriftingSystemSelector});
    case KeyOwner::kView:
      return Keys({kKeyProxyType});
    case KeyOwner::kObject:
      return Keys({kKeyId,
                   kKeyName,
                   kKeyKind,
                   kKeyProcessType,
                   kKeyCategory,
                   kKeyDuration,
                   kKeyDuration5,
                   kKeyDuration7,
                   kKeyCycleTime,
                   kKeyDisplayStatus,
                   kKeyFlowCategory,
                   kKeyPremisesUsed,
                   kKeyStructureMode,
                   kKeyDriftable,
                   kKeyFixed,
                   kKeyEffectiveIn,
                   kKeyLinks,
                   kKeyPathItems,
                   kKeyChildren,
                   kKeyRow,
                   kKeyExpandable});
    // Each of these is also a key of an object, which lets the reader handle both kinds in
    // PlaceInNode.
    case KeyOwner::kPathItem:
      return Keys(
          {kKeyId, kKeyName, kKeyKind, kKeyDuration, kKeyDuration5, kKeyDuration7, kKeyLinks});
    case KeyOwner::kLink:
      return Keys({kKeyFrom, kKeyFamily, kKeyValue, kKeyType, kKeyFlags, kKeyFurther});
  }
  return 0;
}

}  // namespace

KeySet KeysOf(KeyOwner owner) {
  // Asked for every member of a file: worked out once.
  static const KeySet kKeys[] = {
      OwnerKeys(KeyOwner::kModel),  OwnerKeys(KeyOwner::kRules),    OwnerKeys(KeyOwner::kView),
      OwnerKeys(KeyOwner::kObject), OwnerKeys(KeyOwner::kPathItem), OwnerKeys(KeyOwner::kLink),
  };
  // The owner's enum value is the index, so the table above must keep the order of KeyOwner.
  return kKeys[static_cast<int>(owner)];
}

const char* OwnerName(KeyOwner owner) {
  switch (owner) {
    case KeyOwner::kModel:
      return "a model file";
    case KeyOwner::kRules:
      return "rules";
    case KeyOwner::kView:
      return "the view";
    case KeyOwner::kObject:
      return "an object";
    case KeyOwner::kPathItem:
      return "a path item";
    case KeyOwner::kLink:
      return "a link";
  }
  return "";
}

std::string NearestKey(KeyOwner owner, const std::string& text) {
  // No known key is longer than 22 characters.
  if (text.size() > 32) return "";
  // Beyond this a key is too far off to say what was meant.
  const size_t limit = std::min<size_t>(2, text.size() / 2);
  const std::string lower = Lower(text);
  const KeySet keys = KeysOf(owner);
  std::string best;
  // One above the limit, so that the first key accepted is already within it.
  size_t bestDistance = limit + 1;
  for (int key = 0; key < kModelKeyCount; ++key) {
    if ((keys & KeyBit(static_cast<ModelKey>(key))) == 0) continue;
    const std::string known = kKeyTexts[key];
    // Another case wins at once, however many edits it takes: "ID" is two edits from "id", beyond
    // its limit of 1.
    if (Lower(known) == lower) return known;
    // Lengths further apart than the limit are too far off.
    if (known.size() > text.size() + limit || text.size() > known.size() + limit) continue;
    const size_t distance = EditDistance(text, known);
    // With `<`, the first of equally near keys in ModelKey order stays: for an object, "duration6"
    // is one edit from "duration", "duration5" and "duration7", and gives "duration".
    if (distance < bestDistance) {
      best = known;
      bestDistance = distance;
    }
  }
  return best;
}

std::string NearestText(const std::string& text, const std::vector<std::string_view>& known) {
  // Beyond this a text is too far off, or too long to compare cheaply.
  if (text.empty() || text.size() > 64) return "";
  // Two letters give 0, five give 1, six give 2, nine or more give 3.
  const size_t limit = std::min<size_t>(3, text.size() / 3);
  const std::string lower = Lower(text);
  // Numbered ids ("op1", "op9") name different objects, not misspellings
  // of each other.
  const auto withoutDigits = [](const std::string& id) {
    std::string letters;
    for (char character : id) {
      if (character < '0' || character > '9') letters += character;
    }
    return letters;
  };
  const std::string letters = withoutDigits(text);
  std::string best;
  size_t bestDistance = limit + 1;
  bool tied = false;
  for (std::string_view candidate : known) {
    // One edit changes the length by at most one, so these cannot come within the limit, and the
    // costly comparison is spared.
    if (candidate.size() > text.size() + limit || text.size() > candidate.size() + limit) continue;
    const std::string named(candidate);
    if (Lower(named) == lower) return named;
    // With a limit of 0 just the match in another case above counts. Otherwise "op1" and "op9"
    // both leave "op" and are passed over.
    if (limit == 0 || withoutDigits(named) == letters) continue;
    const size_t distance = EditDistance(text, named);
    if (distance < bestDistance) {
      best = named;
      bestDistance = distance;
      // A nearer text settles an earlier tie between texts further off.
      tied = false;
    } else if (distance == bestDistance && named != best) {
      // For "mixer", both "mixes" and "miser" are one edit away, so neither is suggested. The test
      // against `best` keeps a text listed twice from tying with itself. A text at limit + 1 can
      // also set this while `best` is empty, but the result is "" either way.
      tied = true;
    }
  }
  // Two ids as near: neither is the one meant.
  return tied ? "" : best;
}

}  // namespace ppr_host
