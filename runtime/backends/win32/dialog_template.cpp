// Dialog templates built in memory from window descriptions (the extended
// form, DLGTEMPLATEEX and DLGITEMTEMPLATEEX, so that the font carries its
// weight). Coordinates go over unchanged: description units are dialog units.
#include <algorithm>
#include <cstdlib>

#include "runtime/backends/win32/win32_backend.h"
#include "runtime/window_services/captions.h"

namespace daykit::runtime {
namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kListBoxClass = 0x0083;

constexpr int kDefaultPoints = 8;

struct Writer {
  std::vector<std::uint8_t> bytes;

  void Word(unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
  }
  void DWord(unsigned long value) {
    Word(static_cast<unsigned>(value & 0xFFFF));
    Word(static_cast<unsigned>((value >> 16) & 0xFFFF));
  }
  void Short(int value) { Word(static_cast<unsigned>(static_cast<std::uint16_t>(value))); }
  void Byte(unsigned value) { bytes.push_back(static_cast<std::uint8_t>(value)); }
  void String(std::string_view text) {
    for (wchar_t c : Wide(text)) Word(static_cast<unsigned>(c));
    Word(0);
  }
  void Align(std::size_t to) {
    while (bytes.size() % to != 0) bytes.push_back(0);
  }
};

// Items go in three layers, top first (the dialog manager stacks them in
// template order, the first on top): the controls, then group frames, then
// boxes. A frame over the box it sits on keeps its lines and caption, which
// the box would otherwise paint over.
int Layer(ControlKind kind) {
  return kind == ControlKind::Box ? 2 : kind == ControlKind::GroupFrame ? 1 : 0;
}

// A control without a size gets one from its text: four units a character
// (the average character width) and a line of ten units.
int NaturalWidth(const ControlDescription& c) {
  std::size_t chars = c.kind == ControlKind::VariableText && c.picture_width > 0
                          ? static_cast<std::size_t>(c.picture_width)
                          : ShownCaption(c.caption).size();
  return static_cast<int>(std::min<std::size_t>(chars, 200)) * 4 + 4;
}

void Item(Writer& out, const ControlDescription& c, int id) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  DWORD ex_style = 0;
  WORD window_class = kStaticClass;
  bool caption = !c.caption.empty();
  switch (c.kind) {
    case ControlKind::Button:
      window_class = kButtonClass;
      style |= WS_TABSTOP | (c.is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      break;
    case ControlKind::Text:
      style |= ByAlign<DWORD>(c.align, SS_LEFT, SS_CENTER, SS_RIGHT);
      break;
    case ControlKind::VariableText:
      style |= ByAlign<DWORD>(c.align, SS_LEFT, SS_CENTER, SS_RIGHT) | SS_NOPREFIX;
      caption = false;
      break;
    case ControlKind::Box:
      ex_style |= WS_EX_STATICEDGE;
      caption = false;
      break;
    case ControlKind::GroupFrame:
      window_class = kButtonClass;
      style |= BS_GROUPBOX;
      break;
    case ControlKind::List:
      window_class = kListBoxClass;
      style |= WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_NOSEL;
      caption = false;
      break;
  }
  out.Align(4);
  out.DWord(0);  // help id
  out.DWord(ex_style);
  out.DWord(style);
  out.Short(c.x);
  out.Short(c.y);
  out.Short(c.width >= 0 ? c.width : NaturalWidth(c));
  out.Short(c.height >= 0 ? c.height : 10);
  out.DWord(static_cast<DWORD>(id));
  out.Word(0xFFFF);
  out.Word(window_class);
  out.String(caption ? std::string_view(c.caption) : std::string_view{});
  out.Word(0);  // no creation data
}

}  // namespace

std::vector<std::uint8_t> DialogTemplate(const WindowDescription& d) {
  Writer out;
  const bool own_font = d.font.has_value();
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT |
                DS_3DLOOK | (own_font ? 0 : DS_FIXEDSYS);
  out.Word(1);       // version
  out.Word(0xFFFF);  // extended template
  out.DWord(0);      // help id
  out.DWord(0);      // extended style
  out.DWord(style);
  out.Word(static_cast<unsigned>(std::min<std::size_t>(d.controls.size(), 0xFFFF)));
  out.Short(0);
  out.Short(0);
  out.Short(d.width);
  out.Short(d.height);
  out.Word(0);  // no menu
  out.Word(0);  // the dialog class
  out.String(d.title);
  out.Word(static_cast<unsigned>(own_font && d.font->size > 0 ? d.font->size : kDefaultPoints));
  out.Word(static_cast<unsigned>(own_font && d.font->weight > 0 ? d.font->weight : FW_NORMAL));
  out.Byte(0);  // not italic
  out.Byte(DEFAULT_CHARSET);
  out.String(own_font && !d.font->face.empty() ? std::string_view(d.font->face)
                                               : std::string_view("MS Shell Dlg"));
  for (int layer : {0, 1, 2}) {
    for (std::size_t i = 0; i < d.controls.size() && i < 0xFFFF; ++i)
      if (Layer(d.controls[i].kind) == layer)
        Item(out, d.controls[i], kFirstItemId + static_cast<int>(i));
  }
  return std::move(out.bytes);
}

}  // namespace daykit::runtime
