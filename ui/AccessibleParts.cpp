/*
 * Answers a screen reader's WM_GETOBJECT with a COM object that turns each question into calls on
 * the control's AccessibleSource. answer() loads the library calls, joins COM, then makes the one
 * Object of this control or refreshes its window, and hands it over encoded in the message result.
 * From then on the reader calls Object directly, and a child number is checked by idOf() before a
 * part is looked up. Control and readers share the Object by reference count; the destructor
 * clears its source pointer first, so an Object that outlives the control has nothing stale to
 * follow.
 */
#include "ui/AccessibleParts.h"

#include <oleacc.h>

#include "ui/WideText.h"

namespace ui {

namespace {

// The few calls into the accessibility and automation libraries, looked up
// when a reader first asks. The libraries stay loaded: objects handed out
// may be released by a reader at any later time.
struct AccessibilityCalls {
  decltype(&LresultFromObject) lresultFromObject = nullptr;
  decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
  decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
  decltype(&CoInitializeEx) coInitializeEx = nullptr;

  bool loaded() const noexcept {
    // answer() tests this before it makes an Object, which is why the Object's methods use these
    // pointers without checking them.
    return lresultFromObject && createStdAccessibleObject && sysAllocStringLen && coInitializeEx;
  }
};

template <typename Call>
void lookUp(HMODULE library, const char* name, Call& call) noexcept {
  // A missing library or export leaves the pointer null, which loaded() then reports.
  if (library) call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const AccessibilityCalls& accessibilityCalls() noexcept {
  // Runs once, on first use, even if several threads arrive together. A failed lookup is
  // remembered as well and not tried again.
  static const AccessibilityCalls calls = [] {
    AccessibilityCalls found;
    const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    const HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
    const HMODULE ole = LoadLibraryW(L"ole32.dll");
    lookUp(oleacc, "LresultFromObject", found.lresultFromObject);
    lookUp(oleacc, "CreateStdAccessibleObject", found.createStdAccessibleObject);
    lookUp(oleaut, "SysAllocStringLen", found.sysAllocStringLen);
    lookUp(ole, "CoInitializeEx", found.coInitializeEx);
    return found;
  }();
  return calls;
}

// The string belongs to whoever receives it. Empty text still yields an allocated, empty BSTR with
// S_OK, so a null result means only that memory ran out.
HRESULT giveText(const std::wstring& text, BSTR* out) noexcept {
  *out = accessibilityCalls().sysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// S_FALSE with a null string is the accessibility convention for "no such property": a success
// code, not an error.
HRESULT giveNothing(BSTR* out) noexcept {
  *out = nullptr;
  return S_FALSE;
}

void setChild(VARIANT* out, LONG id) noexcept {
  out->vt = VT_I4;
  out->lVal = id;
}

// Sets the type without freeing earlier contents: an out parameter may arrive uninitialised, and
// clearing it could release a garbage pointer.
void setEmpty(VARIANT* out) noexcept { out->vt = VT_EMPTY; }

}  // namespace

// Lives on the heap and ends itself in Release(). It borrows both the source and the window and
// owns neither.
class AccessibleParts::Object final : public IAccessible {
 public:
  Object(AccessibleSource& source, HWND window) noexcept : source_(&source), window_(window) {}

  void disconnect() noexcept { source_ = nullptr; }
  // answer() passes the current window at each request, so positions and visibility are not read
  // from a handle the control has since replaced.
  void setWindow(HWND window) noexcept { window_ = window; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // The three interfaces form a single inheritance chain, so one pointer serves for each of
    // them.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries its own reference, which the caller must release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: readers call the interface directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    *parent = nullptr;
    if (!source_) return RPC_E_DISCONNECTED;
    // The client object's parent is the system's standard object for the window itself, created
    // anew at each call and owned by the caller.
    return accessibilityCalls().createStdAccessibleObject(window_, OBJID_WINDOW, __uuidof(IDispatch),
                                                          reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!source_) return RPC_E_DISCONNECTED;
    *count = source_->partCount();
    return S_OK;
  }
  // The parts are simple children: no object of their own.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    *out = nullptr;
    LONG id = 0;
    if (const HRESULT checked = idOf(child, id); checked != S_OK) return checked;
    // The control is not its own child, so asking for it is an error. For a valid part, S_FALSE
    // tells the reader to keep using this object together with the part's number.
    return id == CHILDID_SELF ? E_INVALIDARG : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    *name = nullptr;
    LONG id = 0;
    if (const HRESULT checked = idOf(child, id); checked != S_OK) return checked;
    return giveText(wide(id == CHILDID_SELF ? source_->accessibleName() : source_->part(id).name), name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return nothingFor(child, value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return nothingFor(child, text); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    setEmpty(role);
    LONG id = 0;
    if (const HRESULT checked = idOf(child, id); checked != S_OK) return checked;
    setChild(role, id == CHILDID_SELF ? source_->accessibleRole() : source_->part(id).role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    setEmpty(state);
    LONG id = 0;
    if (const HRESULT checked = idOf(child, id); checked != S_OK) return checked;
    LONG flags = IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE;
    if (id != CHILDID_SELF) {
      const LONG partState = source_->part(id).state;
      // A part with state 0 is reported as read-only; one with flags of its own gets just those.
      // In a hidden window, a part with state 0 thus ends up as invisible and read-only. The
      // control itself reports visibility alone.
      flags |= partState ? partState : STATE_SYSTEM_READONLY;
    }
    setChild(state, flags);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return nothingFor(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    *topic = 0;
    return nothingFor(child, file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return nothingFor(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    setEmpty(focus);
    return source_ ? S_FALSE : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    setEmpty(selection);
    return source_ ? S_FALSE : RPC_E_DISCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    *action = nullptr;
    LONG id = 0;
    if (const HRESULT checked = idOf(child, id); checked != S_OK) return checked;
    const wchar_t* text = id == CHILDID_SELF ? nullptr : source_->part(id).defaultAction;
    // The control, and a part without an action, give S_FALSE and a null string.
    return text ? giveText(text, action) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT child) override {
    LONG id = 0;
    const HRESULT checked = idOf(child, id);
    // A wrong child number or a cut-off source keeps its own error; a valid child learns that
    // selecting is not supported.
    return checked == S_OK ? DISP_E_MEMBERNOTFOUND : checked;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    *left = *top = *width = *height = 0;
    LONG id = 0;
    if (const HRESULT checked = idOf(child, id); checked != S_OK) return checked;
    RECT area{};
    if (id == CHILDID_SELF)
      GetClientRect(window_, &area);
    else
      area = source_->part(id).area;
    // Readers expect screen coordinates. Both corners are converted in one call: with the client
    // area at (100, 200) on screen, a part at left 10, top 20, right 60, bottom 40 becomes 110,
    // 220, 160, 240, hence width 50 and height 20.
    MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
    *left = area.left;
    *top = area.top;
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    return S_OK;
  }
  // Only the parts' own order: first and last from the control, next and
  // previous between parts.
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    setEmpty(end);
    LONG id = 0;
    if (const HRESULT checked = idOf(start, id); checked != S_OK) return checked;
    const LONG count = source_->partCount();
    LONG to = 0;
    if (id == CHILDID_SELF && direction == NAVDIR_FIRSTCHILD)
      to = 1;
    else if (id == CHILDID_SELF && direction == NAVDIR_LASTCHILD)
      to = count;
    else if (id != CHILDID_SELF && direction == NAVDIR_NEXT)
      to = id + 1;
    else if (id != CHILDID_SELF && direction == NAVDIR_PREVIOUS)
      to = id - 1;
    // A direction not handled above leaves 0 and ends here too. With three parts, next from 2
    // gives 3, while next from 3 gives 4 and previous from 1 gives 0, both answered with S_FALSE
    // and an empty result. Without parts, the first child, 1, exceeds the count of 0.
    if (to < 1 || to > count) return S_FALSE;
    setChild(end, to);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    setEmpty(found);
    if (!source_) return RPC_E_DISCONNECTED;
    POINT at{x, y};
    // The point arrives in screen coordinates, but the parts' areas are relative to the client
    // area.
    ScreenToClient(window_, &at);
    // Parts are tried before the control, so the control is the answer only in the gaps between
    // them. Where parts overlap, the lowest number wins.
    for (LONG id = 1; id <= source_->partCount(); ++id) {
      const RECT area = source_->part(id).area;
      if (PtInRect(&area, at)) {
        setChild(found, id);
        return S_OK;
      }
    }
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, at)) return S_FALSE;
    setChild(found, CHILDID_SELF);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    LONG id = 0;
    if (const HRESULT checked = idOf(child, id); checked != S_OK) return checked;
    // Refused under the same condition in which get_accDefaultAction() names no action, so a
    // reader can run only what it was offered.
    if (id == CHILDID_SELF || !source_->part(id).defaultAction) return DISP_E_MEMBERNOTFOUND;
    source_->doDefaultAction(id);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so that Release() is the only way to end the object.
  ~Object() = default;

  // S_OK with the child's number for the control itself or one of its parts.
  HRESULT idOf(const VARIANT& child, LONG& id) const noexcept {
    // Must come first: the range check below goes through source_. Methods that call idOf() and
    // stop on failure need no null check of their own.
    if (!source_) return RPC_E_DISCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    id = child.lVal;
    // CHILDID_SELF is 0, so with three parts 0 to 3 pass, while -1 and 4 are rejected. The number
    // is written even when rejected, so callers must look at the result before using it.
    return id >= CHILDID_SELF && id <= source_->partCount() ? S_OK : E_INVALIDARG;
  }
  // For properties no part has: the child is still checked, so a wrong number gets an error rather
  // than "no value".
  HRESULT nothingFor(const VARIANT& child, BSTR* out) const noexcept {
    *out = nullptr;
    LONG id = 0;
    const HRESULT checked = idOf(child, id);
    return checked == S_OK ? giveNothing(out) : checked;
  }

  // Null once the control is gone; the disconnected answers depend on it.
  AccessibleSource* source_;
  HWND window_;
  // Starts at one for the creator's pointer, AccessibleParts::object_, which the destructor there
  // gives back.
  LONG references_ = 1;
};

AccessibleParts::~AccessibleParts() {
  if (!object_) return;
  // Disconnecting comes before Release(), which may delete the object. If a reader still holds it,
  // it lives on without a source.
  object_->disconnect();
  object_->Release();
}

std::optional<LRESULT> AccessibleParts::answer(HWND window, WPARAM wParam, LPARAM lParam) {
  // OBJID_CLIENT is a negative 32-bit number. Narrowing lParam makes the comparison hold whether
  // or not the upper half of a 64-bit value was sign-extended.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return std::nullopt;
  const AccessibilityCalls& calls = accessibilityCalls();
  if (!calls.loaded()) return std::nullopt;
  // The object reaches a reader through COM, which this thread joins at
  // the first question and stays in: the object answers on it for as long
  // as a reader holds it.
  thread_local const bool joined = [&calls] {
    const HRESULT result = calls.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE means the thread already joined COM in another mode, which is enough
    // here. The outcome is kept per thread, a failure included.
    return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
  }();
  if (!joined) return std::nullopt;
  if (!object_)
    object_ = new Object(source_, window);
  else
    object_->setWindow(window);
  // Readers get references of their own through this call; the one in object_ stays with this
  // class, so later requests reuse the same object.
  const LRESULT result = calls.lresultFromObject(__uuidof(IAccessible), wParam, object_);
  // A failed hand-over (an error code, which is negative) leaves the reader
  // the system's own object.
  if (result < 0) return std::nullopt;
  return result;
}

void AccessibleParts::nameChanged(HWND window, LONG id) noexcept {
  // Uses the same object and child numbers that answer() and Object serve, so a reader can ask for
  // the new name straight away.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, id);
}

}  // namespace ui
