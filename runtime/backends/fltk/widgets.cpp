// The toolkit widgets of a window, built from its description.
//
// Drawing choices: a box fills its rectangle with its colour inside a thin
// sunken border; a colour value with its top bit set names a system colour,
// drawn as the platform's default for it (the window colour for the rest); a
// text's colour is its text colour, or else black or white, whichever reads
// on the innermost box it stands on; texts sit where their description's
// alignment puts them (left unless told); a group frame is
// an engraved rectangle with its caption on the top edge. Boxes and frames are
// created first so that they lie under the controls they surround.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/backends/fltk/fltk_backend.h"
#include "runtime/window_services/captions.h"
#include "runtime/window_services/text_contrast.h"
#include "runtime/window_services/window_services.h"
#include "runtime/window_services/xpm_strings.h"

namespace daykit::runtime {
namespace {

// Label types: text without the toolkit's "@" symbols, plain or underlined.
constexpr Fl_Labeltype kPlainLabel = FL_FREE_LABELTYPE;
constexpr Fl_Labeltype kUnderlinedLabel = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 1);

void MeasureLabel(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  fl_measure(label->value, w, h, 0);
}

void DrawPlainLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  fl_font(label->font, label->size);
  fl_color(label->color);
  fl_draw(label->value, x, y, w, h, align, label->image, 0);
}

void DrawUnderlinedLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  DrawPlainLabel(label, x, y, w, h, align);
  int tw = 0, th = 0;
  MeasureLabel(label, tw, th);
  if (tw == 0) return;
  int left = (align & FL_ALIGN_LEFT) ? x : (align & FL_ALIGN_RIGHT) ? x + w - tw : x + (w - tw) / 2;
  int top = (align & FL_ALIGN_TOP) ? y : (align & FL_ALIGN_BOTTOM) ? y + h - th : y + (h - th) / 2;
  int baseline = top + fl_height() - fl_descent() + 1;
  fl_line(left, baseline, left + tw - 1, baseline);
}

// A colour value as drawn here, 0x00BBGGRR: system colours (the top bit set)
// resolved to this platform's defaults for them.
std::uint32_t ResolvedColour(std::uint32_t value) {
  if (value & 0x80000000u) {
    switch (value & 0xFFu) {
      case 1:
        return 0x00808000u;  // the desktop, teal
      case 15:
        return 0x00C0C0C0u;  // button face
      default:
        return 0x00FFFFFFu;  // the window colour
    }
  }
  return value & 0x00FFFFFFu;
}

Fl_Color ColourOf(std::uint32_t value) {
  std::uint32_t bgr = ResolvedColour(value);
  return fl_rgb_color(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The colour of the innermost box the control's corner lies in, if any.
std::optional<std::uint32_t> PanelColour(const PlatformWindow& window,
                                         const ControlDescription& c) {
  const ControlDescription* under = nullptr;
  for (const BuiltControl& built : window.controls) {
    const ControlDescription& box = *built.description;
    if (box.kind != ControlKind::Box || c.x < box.x || c.y < box.y || c.x >= box.x + box.width ||
        c.y >= box.y + box.height)
      continue;
    if (under == nullptr || long{box.width} * box.height < long{under->width} * under->height)
      under = &box;
  }
  if (under == nullptr) return std::nullopt;
  return ResolvedColour(under->colour ? *under->colour : 0x8000000Fu);
}

struct Built {
  PlatformWindow* owner;
  int number;
};

void Pressed(Fl_Widget*, void* data) {
  auto* built = static_cast<Built*>(data);
  ServedPress(built->owner->core, built->number);
}

// The toolkit's widgets keep their own labels and know their mnemonics.
// A button whose text the program sets (no caption of its own: a day cell)
// shows the focus as a cell filled in the selection colour, its text in
// black or white to read on it, so that the place of the keyboard stands out
// in a grid of like buttons; captioned buttons keep the toolkit's focus box.
class Button : public Fl_Button {
 public:
  Button(int x, int y, int w, int h, PlatformWindow* owner, int number, bool filled_focus)
      : Fl_Button(x, y, w, h), built_{owner, number}, filled_focus_(filled_focus) {}
  Built* built() { return &built_; }

  // A click leaves the focus where it is: the window core moves it to the
  // button when the click's turn comes, after the input queued before it.
  int handle(int event) override {
    Fl_Widget* focus = Fl::focus();
    int used = Fl_Button::handle(event);
    if (event == FL_PUSH && Fl::focus() != focus) Fl::focus(focus);
    return used;
  }

 protected:
  void draw() override {
    if (!filled_focus_ || Fl::focus() != this || value() != 0) return Fl_Button::draw();
    const Fl_Color face = color(), text = labelcolor();
    color(FL_SELECTION_COLOR);
    labelcolor(fl_contrast(text, FL_SELECTION_COLOR));
    Fl_Button::draw();
    color(face);
    labelcolor(text);
  }

 private:
  Built built_;
  bool filled_focus_;
};

class Text : public Fl_Box {
 public:
  Text(int x, int y, int w, int h) : Fl_Box(x, y, w, h) { set_flag(SHORTCUT_LABEL); }
};

class GroupFrame : public Fl_Box {
 public:
  GroupFrame(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {
    set_flag(SHORTCUT_LABEL);
    align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  }

 protected:
  void draw() override {
    fl_font(labelfont(), labelsize());
    int half = fl_height() / 2;
    int tw = 0, th = 0;
    measure_label(tw, th);
    int top = y() + half;
    int gap_left = x() + 4, gap_right = tw > 0 ? gap_left + tw + 4 : gap_left;
    // Engraved: a dark line with a light one just inside it.
    for (int pass = 0; pass < 2; ++pass) {
      fl_color(pass == 0 ? FL_DARK3 : FL_LIGHT3);
      int l = x() + pass, t = top + pass, r = x() + w() - 2 + pass, b = y() + h() - 2 + pass;
      fl_line(l, t, gap_left, t);
      fl_line(gap_right, t, r, t);
      fl_line(l, t, l, b);
      fl_line(r, t, r, b);
      fl_line(l, b, r, b);
    }
    draw_label(gap_left + 2, y(), tw + 2, fl_height(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }
};

struct Rect {
  int x, y, w, h;
};

Rect PixelRect(const PlatformWindow& window, const ControlDescription& c, int natural_w,
               int natural_h) {
  const Scale& s = window.scale;
  return {ScaleX(s, c.x), ScaleY(s, c.y), c.width >= 0 ? ScaleX(s, c.width) : natural_w,
          c.height >= 0 ? ScaleY(s, c.height) : natural_h};
}

bool LiesUnder(ControlKind kind) {
  return kind == ControlKind::Box || kind == ControlKind::GroupFrame;
}

// The control's own font and size, before its caption is fitted.
void ChooseFont(const Scale& s, BuiltControl& control) {
  const ControlDescription& c = *control.description;
  control.own_font = c.font ? ToolkitFont(s.font & ~FL_BOLD, c.font->weight) : s.font;
  if (c.font && c.font->weight == 0) control.own_font = s.font;
  control.own_size = c.font && c.font->size > 0 ? ToolkitSize(c.font, s.pixels_per_point) : s.size;
}

// The control's rectangle; without a size of its own, that of its text: the
// picture's width of average characters, or the caption as shown.
Rect PlaceControl(const PlatformWindow& window, const BuiltControl& control,
                  const std::string& shown) {
  const ControlDescription& c = *control.description;
  fl_font(control.own_font, control.own_size);
  int natural_w = 0, natural_h = 0;
  if (c.kind == ControlKind::VariableText && c.picture_width > 0) {
    natural_w = c.picture_width * window.scale.char_width + 6;
  } else {
    fl_measure(shown.c_str(), natural_w, natural_h, 0);
    natural_w += 6;
  }
  natural_h = fl_height() + 2;
  return PixelRect(window, c, natural_w, natural_h);
}

Fl_Widget* MakeText(const PlatformWindow& window, BuiltControl& control, const Rect& r,
                    const std::string& shown) {
  const ControlDescription& c = *control.description;
  auto* text = new Text(r.x, r.y, r.w, r.h);
  text->align(ByAlign<Fl_Align>(c.align, FL_ALIGN_LEFT, FL_ALIGN_CENTER, FL_ALIGN_RIGHT) |
              FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  if (c.font && c.font->colour)
    text->labelcolor(ColourOf(*c.font->colour));
  else if (c.colour)
    text->labelcolor(ColourOf(*c.colour));
  else if (std::optional<std::uint32_t> panel = PanelColour(window, c))
    text->labelcolor(ColourOf(ContrastingText(*panel)));
  if (c.kind == ControlKind::Text)
    control.own_size = FittedSize(shown, control.own_font, control.own_size, r.w, r.h + 2);
  return text;
}

Fl_Widget* MakeList(const BuiltControl& control, const Rect& r) {
  auto* list = new Fl_Browser(r.x, r.y, r.w, r.h);
  list->format_char(0);  // lines are plain text
  list->textfont(control.own_font & ~FL_BOLD);
  list->textsize(control.own_size);
  list->box(FL_DOWN_BOX);
  list->color(FL_WHITE);
  return list;
}

Fl_Widget* MakeWidget(PlatformWindow& window, BuiltControl& control, const Rect& r,
                      const std::string& shown) {
  const ControlDescription& c = *control.description;
  switch (c.kind) {
    case ControlKind::Button: {
      auto* button = new Button(r.x, r.y, r.w, r.h, &window, c.number, c.caption.empty());
      button->callback(Pressed, button->built());
      control.own_size = FittedSize(shown, control.own_font, control.own_size, r.w - 6, r.h - 2);
      return button;
    }
    case ControlKind::Text:
    case ControlKind::VariableText:
      return MakeText(window, control, r, shown);
    case ControlKind::Box: {
      auto* box = new Fl_Box(r.x, r.y, r.w, r.h);
      box->box(FL_THIN_DOWN_BOX);
      box->color(c.colour ? ColourOf(*c.colour) : FL_BACKGROUND_COLOR);
      return box;
    }
    case ControlKind::GroupFrame:
      return new GroupFrame(r.x, r.y, r.w, r.h);
    case ControlKind::List:
      return MakeList(control, r);
  }
  return nullptr;
}

void Build(PlatformWindow& window, BuiltControl& control) {
  const ControlDescription& c = *control.description;
  ChooseFont(window.scale, control);
  const std::string shown = ShownCaption(c.caption);
  Fl_Widget* widget = MakeWidget(window, control, PlaceControl(window, control, shown), shown);
  if (widget == nullptr) return;
  widget->labeltype(kPlainLabel);
  widget->labelfont(control.own_font);
  widget->labelsize(control.own_size);
  if (!c.caption.empty() && c.kind != ControlKind::List) widget->copy_label(c.caption.c_str());
  control.widget = widget;
}

}  // namespace

void BuildControls(PlatformWindow& window) {
  static bool label_types = false;
  if (!label_types) {
    Fl::set_labeltype(kPlainLabel, DrawPlainLabel, MeasureLabel);
    Fl::set_labeltype(kUnderlinedLabel, DrawUnderlinedLabel, MeasureLabel);
    label_types = true;
  }
  for (bool under : {true, false}) {
    for (BuiltControl& control : window.controls)
      if (LiesUnder(control.description->kind) == under) Build(window, control);
  }
}

void ShowText(BuiltControl& control, const std::string& text) {
  if (control.widget == nullptr) return;
  if (auto* list = dynamic_cast<Fl_Browser*>(control.widget)) {
    list->clear();
    if (!text.empty()) list->add(text.c_str());
    return;
  }
  control.widget->copy_label(LiteralCaption(text).c_str());
  control.widget->redraw();
}

void ShowLines(BuiltControl& control, const TextSpan* lines, int count) {
  auto* list = dynamic_cast<Fl_Browser*>(control.widget);
  if (list == nullptr) return;
  bool same = list->size() == count;
  for (int i = 0; same && i < count; ++i) {
    const char* shown = list->text(i + 1);
    same = shown != nullptr && std::string_view(lines[i].chars, lines[i].size) == shown;
  }
  if (same) return;
  list->clear();
  for (int i = 0; i < count; ++i) list->add(std::string(lines[i].chars, lines[i].size).c_str());
  if (list->size() > 0) list->bottomline(list->size());
}

void ApplyFontStyle(BuiltControl& control, int style) {
  if (control.widget == nullptr) return;
  int font = ToolkitFont(control.own_font, style & 0x0FFF);
  if (style & kFontItalic) font |= FL_ITALIC;
  Fl_Labeltype type = (style & kFontUnderline) ? kUnderlinedLabel : kPlainLabel;
  if (font == control.widget->labelfont() && type == control.widget->labeltype()) return;
  control.widget->labelfont(font);
  control.widget->labeltype(type);
  control.widget->redraw();
}

void SetIcon(Fl_Double_Window& toplevel, const std::string& icon_resource) {
  std::vector<std::string_view> strings = XpmStrings(ServedResource(icon_resource));
  if (strings.empty()) return;
  std::vector<std::string> lines(strings.begin(), strings.end());  // NUL-terminated copies
  std::vector<const char*> data;
  for (const auto& line : lines) data.push_back(line.c_str());
  Fl_Pixmap pixmap(data.data());
  if (pixmap.w() <= 0 || pixmap.h() <= 0) return;
  Fl_RGB_Image image(&pixmap, FL_GRAY);
  toplevel.icon(&image);
}

}  // namespace daykit::runtime
