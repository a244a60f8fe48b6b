/*
 * Keeps the times of host activities and their precedence links, and maps link families to names
 * and back. Times are written as a start and a duration per set, so an end time is converted to a
 * duration on writing. Links added later gather in added_ and are reported after the stored ones.
 */
#include "HostActivity.h"

namespace ppr_host {

namespace {

// Views of literals: each ends with a NUL, so that LinkFamilyName can give
// its data.
constexpr std::string_view kFamilyNames[kFamilyCount] = {
    "linked", "linkedA", "linkedB", "other", "otherValue", "otherA",
    "otherB", "start",   "end",     "cycle", "extra",      "extraB",
};

}  // namespace

// The match is exact and case-sensitive. An unknown name returns false and leaves family
// untouched.
bool ParseLinkFamily(std::string_view name, LinkFamily& family) {
  for (int index = 0; index < kFamilyCount; ++index) {
    if (name == kFamilyNames[index]) {
      // The table position becomes the enum value, so kFamilyNames must keep the order of
      // LinkFamily.
      family = static_cast<LinkFamily>(index);
      return true;
    }
  }
  return false;
}

const char* LinkFamilyName(LinkFamily family) {
  return family >= 0 && family < kFamilyCount ? kFamilyNames[family].data() : "";
}

HRESULT HostTimedActivity::SetStartOffset(const double& offset) {
  startOffset_ = offset;
  return S_OK;
}

HRESULT HostTimedActivity::WriteStart(int set, double start) {
  Times().start[set] = start;
  return S_OK;
}

HRESULT HostTimedActivity::WriteLength(int set, double duration) {
  Times().duration[set] = duration;
  return S_OK;
}

// Only the plain set changes, and its start must be written first: with start 10, end 25 stores
// duration 15. A later WriteStart keeps that 15 and so shifts the end.
HRESULT HostTimedActivity::WriteEndTime(double end, int) {
  ActivityTimes& times = Times();
  times.duration[kPlainSet] = end - times.start[kPlainSet];
  return S_OK;
}

HRESULT HostTimedPrecedence::AddPrecedence(const ZORBaseUnknown_var& other, int type, double value,
                                           unsigned char firstFlag, unsigned char& secondFlag,
                                           int further, int, unsigned char&) {
  // A null target is refused before added_ changes.
  if (other == nullptr) return E_INVALIDARG;
  AddedLink link;
  link.other = other;
  link.type = type;
  link.value = value;
  link.firstFlag = firstFlag;
  // The flag is only read here, although it is passed by reference; the caller's variable keeps
  // its value.
  link.secondFlag = secondFlag;
  link.further = further;
  // Repeated links are not merged; each call adds an entry.
  added_.push_back(link);
  return S_OK;
}

HRESULT HostTimedPrecedence::GetPrecedenceDetails(ZORListValZORBaseUnknown_var& linked,
                                                  ZORRawCollint& types, ZORRawColldouble& values,
                                                  ZORRawCollint& firstFlags,
                                                  ZORRawCollint& secondFlags,
                                                  ZORRawCollint& further) {
  CollectStoredDetails(linked, types, values, firstFlags, secondFlags, further);
  for (const AddedLink& link : added_) {
    AppendLinkDetails(link.other, link, linked, types, values, firstFlags, secondFlags, further);
  }
  return S_OK;
}

ZORListValZORBaseUnknown_var HostTimedPrecedence::Family(LinkFamily family,
                                                         ZORRawColldouble* values,
                                                         ZORRawCollint* kinds) {
  ZORListValZORBaseUnknown_var linked;
  CollectFamily(family, linked, values, kinds);
  return linked;
}

}  // namespace ppr_host
