// The keys of the model file: every key the loader knows, which of them each
// kind of JSON object takes, and the nearest known key to a misspelt one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ppr_host {

// Every key of the model file. kUnknownKey stands for any other text.
enum ModelKey : int {
  kUnknownKey = -1,
  // top level
  kKeyRoot,
  kKeyFlows,
  kKeyConfigurations,
  kKeyRules,
  kKeyView,
  kKeyTimeUnit,
  // rules, view
  kKeyDriftingSystemSelector,
  kKeyProxyType,
  // objects and path items (kKeyName also at the top)
  kKeyId,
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
  kKeyExpandable,
  // links
  kKeyFrom,
  kKeyFamily,
  kKeyValue,
  kKeyType,
  kKeyFlags,
  kKeyFurther,
  // everywhere
  kKeyComment,
  kModelKeyCount
};

// The kinds of JSON object of the model file, each with its own keys.
enum class KeyOwner { kModel, kRules, kView, kObject, kPathItem, kLink };

// A set of keys, one bit each.
using KeySet = std::uint64_t;
inline constexpr KeySet KeyBit(ModelKey key) { return KeySet{1} << key; }

// The key of that text, kUnknownKey when it is none of them.
ModelKey FindModelKey(const char* text, std::size_t length);
// The text of a known key.
const char* ModelKeyText(ModelKey key);
// The keys an owner takes ("comment" among them).
KeySet KeysOf(KeyOwner owner);
// How messages name an owner: "a model file", "an object", ...
const char* OwnerName(KeyOwner owner);
// The key of `owner` nearest to `text`, when one is near enough to be the
// key that was meant (a letter or two off, or another case); "" otherwise.
std::string NearestKey(KeyOwner owner, const std::string& text);
// The text among `known` nearest to `text` when one is near enough to be
// the one that was meant (another case, or a few letters off: at most a
// third of its length, and at most 3; a text of one or two letters only
// in another case); "" otherwise, also when two are as
// near, or when the two differ only in their digits ("op9" is no
// misspelling of "op1").
std::string NearestText(const std::string& text, const std::vector<std::string_view>& known);

}  // namespace ppr_host
