// The controls of a dialog once it exists: their handles, fonts and colours,
// the text and font-style properties, and the bound variables shown.
//
// Drawing choices, as in the other desktop backend: a box fills its rectangle
// with its colour inside a thin sunken edge, a colour value with its top bit
// set naming a system colour (0x80000001 is the desktop's); a text on a box is
// drawn on the box's colour, in its own text colour where it has one and
// else in black or white, whichever reads on that colour as the system
// resolves it; texts sit where their description's alignment puts them.
#include <algorithm>
#include <cstdlib>

#include "runtime/backends/win32/win32_backend.h"
#include "runtime/window_services/captions.h"
#include "runtime/window_services/text_contrast.h"
#include "runtime/window_services/window_services.h"

namespace daykit::runtime {
namespace {

COLORREF ColourOf(std::uint32_t value) {
  if (value & 0x80000000u) return GetSysColor(static_cast<int>(value & 0xFFu));
  return static_cast<COLORREF>(value & 0x00FFFFFFu);
}

// A box's fill in the colours the system has now.
HBRUSH BoxBrush(const ControlDescription& box) {
  return CreateSolidBrush(box.colour ? ColourOf(*box.colour) : GetSysColor(COLOR_BTNFACE));
}

bool Inside(const ControlDescription& inner, const ControlDescription& box) {
  return inner.x >= box.x && inner.y >= box.y && inner.x < box.x + box.width &&
         inner.y < box.y + box.height;
}

LOGFONTW FontOf(HWND control) {
  LOGFONTW font{};
  auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (handle == nullptr || GetObjectW(handle, sizeof font, &font) == 0)
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return font;
}

// A control's own font: the dialog's with the face, size and weight it gives.
HFONT OwnFont(HWND dialog, HWND control, const FontSpec& spec) {
  if (spec.face.empty() && spec.size <= 0 && spec.weight <= 0) return nullptr;
  LOGFONTW font = FontOf(control);
  if (!spec.face.empty()) {
    std::wstring face = Wide(spec.face);
    face.resize(std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    std::copy(face.begin(), face.end(), font.lfFaceName);
    font.lfFaceName[face.size()] = L'\0';
  }
  if (spec.size > 0) {
    HDC dc = GetDC(dialog);
    font.lfHeight = -MulDiv(spec.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(dialog, dc);
  }
  if (spec.weight > 0) font.lfWeight = spec.weight;
  return CreateFontIndirectW(&font);
}

}  // namespace

std::wstring Wide(std::string_view text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  if (n > 0)
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Narrow(const wchar_t* text, int length) {
  if (text == nullptr || length <= 0) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(std::max(n, 0)), '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), n, nullptr, nullptr);
  return narrow;
}

void BuildControls(PlatformWindow& window) {
  for (std::size_t i = 0; i < window.controls.size(); ++i) {
    BuiltControl& c = window.controls[i];
    const ControlDescription& d = *c.description;
    c.hwnd = GetDlgItem(window.dialog, kFirstItemId + static_cast<int>(i));
    if (d.kind == ControlKind::Box) c.brush = BoxBrush(d);
    if (d.font && c.hwnd != nullptr) {
      c.own_font = OwnFont(window.dialog, c.hwnd, *d.font);
      if (c.own_font != nullptr) SendMessageW(c.hwnd, WM_SETFONT, WPARAM(c.own_font), FALSE);
    }
  }
  // The innermost box each text stands on gives its background.
  for (BuiltControl& c : window.controls) {
    if (c.description->kind != ControlKind::Text &&
        c.description->kind != ControlKind::VariableText)
      continue;
    long best_area = -1;
    for (std::size_t b = 0; b < window.controls.size(); ++b) {
      const ControlDescription& box = *window.controls[b].description;
      if (box.kind != ControlKind::Box || !Inside(*c.description, box)) continue;
      long area = long{box.width} * box.height;
      if (c.under < 0 || area < best_area) {
        c.under = static_cast<int>(b);
        best_area = area;
      }
    }
  }
}

void ReleaseControls(PlatformWindow& window) {
  for (BuiltControl& c : window.controls) {
    if (c.own_font != nullptr) DeleteObject(c.own_font);
    if (c.styled_font != nullptr) DeleteObject(c.styled_font);
    if (c.brush != nullptr) DeleteObject(c.brush);
    c.own_font = c.styled_font = nullptr;
    c.brush = nullptr;
    c.hwnd = nullptr;
  }
}

void RemakeBrushes(PlatformWindow& window) {
  for (BuiltControl& c : window.controls) {
    if (c.brush == nullptr) continue;
    DeleteObject(c.brush);
    c.brush = BoxBrush(*c.description);
  }
  if (window.dialog != nullptr)
    RedrawWindow(window.dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BuiltControl* ControlByItemId(PlatformWindow& window, int id) {
  int index = id - kFirstItemId;
  if (index < 0 || index >= static_cast<int>(window.controls.size())) return nullptr;
  return &window.controls[static_cast<std::size_t>(index)];
}

int ControlIndex(const PlatformWindow& window, HWND hwnd) {
  if (hwnd == nullptr) return -1;
  for (std::size_t i = 0; i < window.controls.size(); ++i)
    if (window.controls[i].hwnd == hwnd) return static_cast<int>(i);
  return -1;
}

void ShowText(BuiltControl& control, const std::string& text) {
  if (control.hwnd == nullptr) return;
  switch (control.description->kind) {
    case ControlKind::List:
      SendMessageW(control.hwnd, LB_RESETCONTENT, 0, 0);
      if (!text.empty()) SendMessageW(control.hwnd, LB_ADDSTRING, 0, LPARAM(Wide(text).c_str()));
      return;
    case ControlKind::VariableText:  // no mnemonics: shown as it is
      SetWindowTextW(control.hwnd, Wide(text).c_str());
      return;
    default:
      SetWindowTextW(control.hwnd, Wide(LiteralCaption(text)).c_str());
      return;
  }
}

void ShowLines(BuiltControl& control, const TextSpan* lines, int count) {
  if (control.hwnd == nullptr || control.description->kind != ControlKind::List) return;
  const auto shown_count = static_cast<std::size_t>(SendMessageW(control.hwnd, LB_GETCOUNT, 0, 0));
  bool same = shown_count == static_cast<std::size_t>(count);
  for (std::size_t i = 0; same && i < shown_count; ++i) {
    wchar_t shown[64] = {};
    LRESULT length = SendMessageW(control.hwnd, LB_GETTEXTLEN, i, 0);
    if (length < 0 || length >= 64) {
      same = false;
      break;
    }
    SendMessageW(control.hwnd, LB_GETTEXT, i, LPARAM(shown));
    same =
        Narrow(shown, static_cast<int>(length)) == std::string_view(lines[i].chars, lines[i].size);
  }
  if (same) return;
  SendMessageW(control.hwnd, WM_SETREDRAW, FALSE, 0);
  SendMessageW(control.hwnd, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < count; ++i)
    SendMessageW(control.hwnd, LB_ADDSTRING, 0,
                 LPARAM(Wide(std::string_view(lines[i].chars, lines[i].size)).c_str()));
  if (count > 0) SendMessageW(control.hwnd, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
  SendMessageW(control.hwnd, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(control.hwnd, nullptr, TRUE);
}

void ApplyFontStyle(PlatformWindow& window, BuiltControl& control, int style) {
  if (control.hwnd == nullptr || style == control.font_style) return;
  // From the control's own font, or the dialog's: a weight of 0 keeps its weight.
  HFONT base = control.own_font != nullptr
                   ? control.own_font
                   : reinterpret_cast<HFONT>(SendMessageW(window.dialog, WM_GETFONT, 0, 0));
  LOGFONTW font{};
  if (base == nullptr || GetObjectW(base, sizeof font, &font) == 0) return;
  if ((style & 0x0FFF) != 0) font.lfWeight = style & 0x0FFF;
  font.lfItalic = (style & kFontItalic) ? TRUE : FALSE;
  font.lfUnderline = (style & kFontUnderline) ? TRUE : FALSE;
  HFONT styled = CreateFontIndirectW(&font);
  if (styled == nullptr) return;
  SendMessageW(control.hwnd, WM_SETFONT, WPARAM(styled), TRUE);
  if (control.styled_font != nullptr) DeleteObject(control.styled_font);
  control.styled_font = styled;
  control.font_style = style;
}

HBRUSH ControlColours(PlatformWindow& window, HWND hwnd, HDC dc) {
  int index = ControlIndex(window, hwnd);
  if (index < 0) return nullptr;
  BuiltControl* c = &window.controls[static_cast<std::size_t>(index)];
  const ControlDescription& d = *c->description;
  if (d.kind == ControlKind::Box) return c->brush;
  if (d.kind != ControlKind::Text && d.kind != ControlKind::VariableText) return nullptr;
  const bool coloured = (d.font && d.font->colour) || d.colour;
  if (!coloured && c->under < 0) return nullptr;  // the dialog's own colours
  if (d.font && d.font->colour)
    SetTextColor(dc, ColourOf(*d.font->colour));
  else if (d.colour)
    SetTextColor(dc, ColourOf(*d.colour));
  else if (c->under < 0)
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  if (c->under < 0) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  const BuiltControl& box = window.controls[static_cast<std::size_t>(c->under)];
  // The system colour is read each time: the user may change it while we show.
  const COLORREF panel =
      box.description->colour ? ColourOf(*box.description->colour) : GetSysColor(COLOR_BTNFACE);
  if (!coloured) SetTextColor(dc, ContrastingText(panel));
  SetBkColor(dc, panel);
  return box.brush;
}

}  // namespace daykit::runtime
