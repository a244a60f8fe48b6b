// The knowledge layer of the reference host: values, knowledge types,
// parameters, the volatile parameter factory and the rule registry behind
// TEVKweServices::ExecuteComputationRule.
#pragma once

#include <string>
#include <vector>

#include "HostRules.h"
#include "ZORICkeListParm.h"
#include "ZORICkeParm.h"
#include "ZORICkeParmFactory.h"
#include "ZORICkeType.h"
#include "ZORIValue.h"

namespace ppr_host {

// A knowledge value: a number, an integer, a text or an object.
class HostValue : public ZORIValue {
 public:
  enum Kind { kReal, kInteger, kString, kObject };
  static HostValue* MakeReal(double value);
  static HostValue* MakeInteger(int value);
  static HostValue* MakeString(const std::string& value);

  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;
  [[nodiscard]] HRESULT GetIntegerValue(int& value) override;
  [[nodiscard]] HRESULT GetStringValue(ZORUnicodeString& value) override;
  [[nodiscard]] HRESULT GetObjectValue(ZORBaseUnknown_var& value) override;
  double AsReal() override;

 private:
  explicit HostValue(Kind kind) : kind_(kind) {}
  ~HostValue() override = default;

  Kind kind_;
  double real_ = 0.0;
  int integer_ = 0;
  std::string text_;
};

// The knowledge type of the host's occurrences.
class HostCkeType : public ZORICkeType {
 public:
  HostCkeType() = default;
  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;

 private:
  ~HostCkeType() override = default;
};

// A parameter of a computation rule; list parameters also offer
// ZORICkeListParm.
class HostParm : public ZORICkeParm, public ZORIValue, public ZORICkeListParm {
 public:
  enum Kind { kString, kInteger, kObject, kList };
  HostParm(Kind kind, const ZORUnicodeString& name) : kind_(kind), name_(name) {}

  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;
  Kind ParmKind() const { return kind_; }

  // ZORICkeParm. Valuate stores an object in an object parameter; an
  // integer or string parameter takes the value of a ZORIValue given.
  ZORUnicodeString GetName() override { return name_; }
  [[nodiscard]] HRESULT Valuate(const ZORBaseUnknown_var& value) override;

  // ZORIValue
  [[nodiscard]] HRESULT GetIntegerValue(int& value) override;
  [[nodiscard]] HRESULT GetStringValue(ZORUnicodeString& value) override;
  [[nodiscard]] HRESULT GetObjectValue(ZORBaseUnknown_var& value) override;
  double AsReal() override;

  // ZORICkeListParm
  [[nodiscard]] HRESULT SetItem(int position, ZORBaseUnknown* object) override;

  void SetInteger(int value) { integer_ = value; }
  void SetString(const std::string& value) { text_ = value; }
  void SetObject(const ZORBaseUnknown_var& value) { object_ = value; }
  const std::vector<ZORBaseUnknown_var>& Items() const { return items_; }
  const ZORBaseUnknown_var& Type() const { return type_; }
  void SetType(const ZORBaseUnknown_var& type) { type_ = type; }

 private:
  ~HostParm() override = default;

  Kind kind_;
  ZORUnicodeString name_;
  int integer_ = 0;
  std::string text_;
  ZORBaseUnknown_var object_;
  ZORBaseUnknown_var type_;
  std::vector<ZORBaseUnknown_var> items_;
};

// The factory of volatile parameters.
class HostParmFactory : public ZORICkeParmFactory {
 public:
  HostParmFactory() = default;
  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;

  ZORICkeParm_var CreateString(const ZORUnicodeString& name,
                               const ZORUnicodeString& value) override;
  ZORICkeParm_var CreateInteger(const ZORUnicodeString& name, int value) override;
  ZORICkeParm_var CreateObjectParm(const ZORBaseUnknown_var& type,
                                   const ZORUnicodeString& name) override;
  ZORICkeListParm_var CreateList(const ZORUnicodeString& name) override;

 private:
  ~HostParmFactory() override = default;
};

// The selector rule a model file asks for ("first", "last", "none",
// "refuse"), which a loaded model keeps under the drifting-selector
// identifier.
ComputationRule MakeDriftingSelectorRule(const std::string& mode);

}  // namespace ppr_host
