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
  KeySet set = KeyBit(kKeyComment);
  for (ModelKey key : keys) set |= KeyBit(key);
  return set;
}

// Edit distance with adjacent transpositions counted as one edit.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

ModelKey FindModelKey(const char* text, std::size_t length) {
  // Keys are looked up for every member of a file: only the keys of the
  // same length are compared, a handful at most.
  static const auto byLength = [] {
    std::vector<std::vector<ModelKey>> made;
    for (int key = 0; key < kModelKeyCount; ++key) {
      const std::size_t size = std::strlen(kKeyTexts[key]);
      if (made.size() <= size) made.resize(size + 1);
      made[size].push_back(static_cast<ModelKey>(key));
    }
    return made;
  }();
  if (length >= byLength.size()) return kUnknownKey;
  for (const ModelKey key : byLength[length]) {
    if (kKeyTexts[key][0] == text[0] && std::memcmp(kKeyTexts[key], text, length) == 0) return key;
  }
  return kUnknownKey;
}

const char* ModelKeyText(ModelKey key) { return key >= 0 ? kKeyTexts[key] : ""; }

KeySet KeysOf(KeyOwner owner) {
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
                   kKeyEffectiveIn,
                   kKeyLinks,
                   kKeyPathItems,
                   kKeyChildren,
                   kKeyRow,
                   kKeyExpandable});
    case KeyOwner::kPathItem:
      return Keys(
          {kKeyId, kKeyName, kKeyKind, kKeyDuration, kKeyDuration5, kKeyDuration7, kKeyLinks});
    case KeyOwner::kLink:
      return Keys({kKeyFrom, kKeyFamily, kKeyValue, kKeyType, kKeyFlags, kKeyFurther});
  }
  return 0;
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
  size_t bestDistance = limit + 1;
  for (int key = 0; key < kModelKeyCount; ++key) {
    if ((keys & KeyBit(static_cast<ModelKey>(key))) == 0) continue;
    const std::string known = kKeyTexts[key];
    if (Lower(known) == lower) return known;
    // Lengths further apart than the limit are too far off.
    if (known.size() > text.size() + limit || text.size() > known.size() + limit) continue;
    const size_t distance = EditDistance(text, known);
    if (distance < bestDistance) {
      best = known;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace ppr_host
