/*
 * Turns a window description into plain records and back again. Outbound, text is not copied: the
 * records point into the description's strings, so changing one of those strings can leave a
 * record pointing at freed memory. Inbound, each text is copied, so the result no longer depends
 * on the records. An optional value travels as a flag beside a plain number, and a field added to
 * one direction needs its counterpart in the other.
 */
#include "runtime/backends/popup_module/description_mirror.h"

#include <string>

namespace daykit::runtime {
namespace {

TextSpan SpanOf(const std::string& text) {
  return {text.data(), text.size()};
}

// A null pointer gives an empty string whatever the size says.
std::string TextOf(TextSpan span) {
  return span.chars != nullptr ? std::string(span.chars, span.size) : std::string();
}

// The flag keeps colour 0 apart from no colour: the first gives 1 and 0, the second 0 and 0.
FontMirror MirrorOf(const std::optional<FontSpec>& font) {
  if (!font) return {0, {nullptr, 0}, 0, 0, 0, 0};
  return {1,
          SpanOf(font->face),
          font->size,
          font->weight,
          font->colour ? 1 : 0,
          font->colour.value_or(0)};
}

std::optional<FontSpec> FontOf(const FontMirror& mirror) {
  if (mirror.present == 0) return std::nullopt;
  FontSpec font;
  font.face = TextOf(mirror.face);
  font.size = mirror.size;
  font.weight = mirror.weight;
  if (mirror.has_colour != 0) font.colour = mirror.colour;
  return font;
}

}  // namespace

DescriptionMirror MirrorOf(const WindowDescription& d, std::vector<ControlMirror>& controls) {
  controls.clear();
  controls.reserve(d.controls.size());
  for (const ControlDescription& c : d.controls) {
    // The values are matched by position, so their order must follow ControlMirror's declaration;
    // two neighbouring ints swapped here would still compile.
    controls.push_back({static_cast<int>(c.kind), c.number, c.x, c.y, c.width, c.height,
                        SpanOf(c.caption), SpanOf(c.picture), c.picture_width, c.colour ? 1 : 0,
                        c.colour.value_or(0), MirrorOf(c.font), static_cast<int>(c.align),
                        c.shows_variable ? 1 : 0, c.close_action ? 1 : 0, c.is_default ? 1 : 0,
                        c.group, c.line});
  }
  // The pointer is taken only after the last push_back, since growth could move the records.
  return {SpanOf(d.module),
          SpanOf(d.id),
          SpanOf(d.title),
          SpanOf(d.icon),
          SpanOf(d.icon_file),
          d.width,
          d.height,
          MirrorOf(d.font),
          d.bound_variables,
          controls.data(),
          controls.size(),
          SpanOf(d.file),
          d.line};
}

WindowDescription DescriptionOf(const DescriptionMirror& m) {
  WindowDescription d;
  d.module = TextOf(m.module);
  d.id = TextOf(m.id);
  d.title = TextOf(m.title);
  d.icon = TextOf(m.icon);
  d.icon_file = TextOf(m.icon_file);
  d.width = m.width;
  d.height = m.height;
  d.font = FontOf(m.font);
  d.bound_variables = m.bound_variables;
  d.file = TextOf(m.file);
  d.line = m.line;
  d.controls.reserve(m.control_count);
  for (std::size_t i = 0; i < m.control_count; ++i) {
    const ControlMirror& mc = m.controls[i];
    ControlDescription c;
    // The number is taken as it stands, which relies on both sides being built with the same
    // ControlKind.
    c.kind = static_cast<ControlKind>(mc.kind);
    c.number = mc.number;
    c.x = mc.x;
    c.y = mc.y;
    c.width = mc.width;
    c.height = mc.height;
    c.caption = TextOf(mc.caption);
    c.picture = TextOf(mc.picture);
    c.picture_width = mc.picture_width;
    if (mc.has_colour != 0) c.colour = mc.colour;
    c.font = FontOf(mc.font);
    c.align = static_cast<TextAlign>(mc.align);
    c.shows_variable = mc.shows_variable != 0;
    c.close_action = mc.close_action != 0;
    c.is_default = mc.is_default != 0;
    c.group = mc.group;
    c.line = mc.line;
    d.controls.push_back(std::move(c));
  }
  return d;
}

}  // namespace daykit::runtime
