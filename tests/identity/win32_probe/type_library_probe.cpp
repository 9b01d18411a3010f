/*
 * Reads the type library inside the executable and walks it: from the one type's dispatch view to
 * its vtable view, on to the base interface, and to the library that the base comes from. The
 * identifier found on the dispatch view is finally compared with a separate resource in the loaded
 * module. Steps that need an earlier result return early when it is missing. ComPtr, Bstr and
 * TypeAttributes release what the calls hand out, while function descriptions and library
 * attributes are released by hand.
 */
#include <windows.h>
// After windows.h, which they need.
#include <oleauto.h>
#include <wrl/client.h>

#include <cstring>
#include <vector>

#include "tests/identity/win32_probe/probes.h"

namespace quorvan::probe {

namespace {

using Microsoft::WRL::ComPtr;

// The OLE Automation library, stdole: IUnknown and IDispatch live there.
constexpr GUID kStdOleGuid = {0x00020430, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Owns one BSTR and frees it at the end of scope. Out is meant for an empty object: a second call
// that filled it would overwrite the first string without freeing it. Copying is deleted because
// two owners would free the same string.
class Bstr {
 public:
  Bstr() = default;
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { ::SysFreeString(text_); }
  BSTR* Out() { return &text_; }
  // The length is taken from the BSTR itself, so embedded nulls survive. A null BSTR counts as an
  // empty string.
  std::wstring Text() const { return text_ ? std::wstring(text_, ::SysStringLen(text_)) : std::wstring(); }

 private:
  BSTR text_ = nullptr;
};

// A type's attributes, given back to their type info at the end of scope.
class TypeAttributes {
 public:
  // The type info is borrowed without a reference of its own, so it must outlive this object.
  // After a failed call the object tests false, and the arrow operator must not be used.
  explicit TypeAttributes(ITypeInfo* info) : info_(info) {
    if (FAILED(info_->GetTypeAttr(&attributes_))) attributes_ = nullptr;
  }
  TypeAttributes(const TypeAttributes&) = delete;
  TypeAttributes& operator=(const TypeAttributes&) = delete;
  ~TypeAttributes() {
    if (attributes_) info_->ReleaseTypeAttr(attributes_);
  }
  const TYPEATTR* operator->() const { return attributes_; }
  explicit operator bool() const { return attributes_ != nullptr; }

 private:
  ITypeInfo* info_;
  TYPEATTR* attributes_ = nullptr;
};

// A failed lookup gives an empty name, which then fails the caller's comparison with the expected
// one.
std::wstring TypeName(ITypeInfo* info) {
  Bstr name;
  if (FAILED(info->GetDocumentation(MEMBERID_NIL, name.Out(), nullptr, nullptr, nullptr))) return {};
  return name.Text();
}

// The names of a type's functions, in their order.
std::vector<std::wstring> FunctionNames(ITypeInfo* info, unsigned count) {
  std::vector<std::wstring> names;
  for (unsigned i = 0; i < count; ++i) {
    FUNCDESC* function = nullptr;
    // Stops at the first function that cannot be read. The shorter list then differs from the
    // expected one, so the failure still shows.
    if (FAILED(info->GetFuncDesc(i, &function))) return names;
    Bstr name;
    UINT got = 0;
    info->GetNames(function->memid, name.Out(), 1, &got);
    // Copied out before the next round, as the Bstr frees its string at the end of this one.
    names.push_back(name.Text());
    info->ReleaseFuncDesc(function);
  }
  return names;
}

// Turns a list into one string, so that a single comparison covers names, order and count:
// QueryInterface and AddRef become "QueryInterface,AddRef".
std::wstring Joined(const std::vector<std::wstring>& names) {
  std::wstring out;
  for (const std::wstring& name : names) {
    out += (out.empty() ? L"" : L",") + name;
  }
  return out;
}

// The interface a type derives from or, for a dual interface's dispatch
// view with index -1, its vtable view.
ComPtr<ITypeInfo> Referenced(ITypeInfo* info, UINT index) {
  // It takes two calls: the index gives a reference that means something only to this type info,
  // which then resolves it to the target. Null stands for a failure in either.
  HREFTYPE reference = 0;
  ComPtr<ITypeInfo> target;
  if (FAILED(info->GetRefTypeOfImplType(index, &reference)) ||
      FAILED(info->GetRefTypeInfo(reference, target.GetAddressOf()))) {
    return nullptr;
  }
  return target;
}

// Expects the vtable view, whose implemented type 0 is its base interface. The name alone would
// not show where IDispatch comes from, so the containing library's identifier and version are
// checked as well.
void ProbeBase(Report& report, ITypeInfo* vtable) {
  const ComPtr<ITypeInfo> base = Referenced(vtable, 0);
  if (!report.Check(base != nullptr, "type library: the base interface resolves")) return;
  report.Equal(TypeName(base.Get()), L"IDispatch", "type library: frmScreenSaver derives from IDispatch");
  ComPtr<ITypeLib> library;
  UINT index = 0;
  if (!report.Check(SUCCEEDED(base->GetContainingTypeLib(library.GetAddressOf(), &index)),
                    "type library: IDispatch has a containing library")) {
    return;
  }
  TLIBATTR* attributes = nullptr;
  if (!report.Check(SUCCEEDED(library->GetLibAttr(&attributes)), "type library: OLE Automation attributes")) return;
  report.Check(attributes->guid == kStdOleGuid, "type library: IDispatch comes from OLE Automation (stdole)");
  report.Equal(attributes->wMajorVerNum, 1ul, "type library: OLE Automation major version 1");
  report.Equal(attributes->wMinorVerNum, 0ul, "type library: OLE Automation minor version 0");
  // The attributes belong to the library, so they go back while the ComPtr still holds it.
  library->ReleaseTLibAttr(attributes);
}

// The resource has to hold the GUID in its memory layout, since the bytes are compared directly
// and not as text.
void ProbeInterfaceId(Report& report, HMODULE image, const GUID& interfaceId) {
  HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1), L"_IID_FRMSCREENSAVER");
  if (!report.Check(found != nullptr, "IID resource: _IID_FRMSCREENSAVER 1 is there")) return;
  report.Equal(::SizeofResource(image, found), 16ul, "IID resource: 16 bytes");
  const void* bytes = ::LockResource(::LoadResource(image, found));
  report.Check(bytes != nullptr && std::memcmp(bytes, &interfaceId, sizeof interfaceId) == 0,
               "IID resource: the type library's interface identifier");
}

}  // namespace

void ProbeTypeLibrary(Report& report, const std::wstring& exe, HMODULE image) {
  ComPtr<ITypeLib> library;
  // The suffix picks the TYPELIB resource by number: for app.exe the path becomes app.exe\2.
  const std::wstring path = exe + L"\\2";
  // REGKIND_NONE loads the library without registering it, so the probe leaves the registry
  // unchanged.
  if (!report.Check(SUCCEEDED(::LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.GetAddressOf())),
                    "type library: LoadTypeLib reads TYPELIB 2")) {
    return;
  }
  Bstr name;
  library->GetDocumentation(-1, name.Out(), nullptr, nullptr, nullptr);
  report.Equal(name.Text(), L"Project1", "type library: library Project1");
  // The steps below look at type 0 only, so they go on only when it is the sole type.
  if (!report.Equal(library->GetTypeInfoCount(), 1ul, "type library: one type")) return;

  ComPtr<ITypeInfo> dispatch;
  if (!report.Check(SUCCEEDED(library->GetTypeInfo(0, dispatch.GetAddressOf())), "type library: its type")) return;
  report.Equal(TypeName(dispatch.Get()), L"frmScreenSaver", "type library: interface frmScreenSaver");
  const TypeAttributes attributes(dispatch.Get());
  if (!report.Check(static_cast<bool>(attributes), "type library: frmScreenSaver's attributes")) return;
  report.Equal(static_cast<unsigned long>(attributes->typekind), TKIND_DISPATCH,
               "type library: frmScreenSaver is dual (dispatch view first)");
  // The dispatch view lists inherited functions too: three from IUnknown, four from IDispatch,
  // then the interface's own, eight in all.
  report.Equal(Joined(FunctionNames(dispatch.Get(), attributes->cFuncs)),
               L"QueryInterface,AddRef,Release,GetTypeInfoCount,GetTypeInfo,GetIDsOfNames,Invoke,EndScreenSaver",
               "type library: the dispatch members, then EndScreenSaver");

  // Index -1 leads to the other half of a dual interface. The vtable view counts only its own
  // functions, so one name is expected there instead of eight.
  const ComPtr<ITypeInfo> vtable = Referenced(dispatch.Get(), static_cast<UINT>(-1));
  if (report.Check(vtable != nullptr, "type library: the vtable view resolves")) {
    const TypeAttributes own(vtable.Get());
    report.Check(own && own->typekind == TKIND_INTERFACE && own->cImplTypes == 1, "type library: vtable view");
    if (own) {
      report.Equal(Joined(FunctionNames(vtable.Get(), own->cFuncs)), L"EndScreenSaver",
                   "type library: EndScreenSaver is the one member of its own");
    }
    ProbeBase(report, vtable.Get());
  }
  // Depends only on the dispatch view's attributes, so it runs even when the vtable view did not
  // resolve.
  ProbeInterfaceId(report, image, attributes->guid);
}

}  // namespace quorvan::probe
