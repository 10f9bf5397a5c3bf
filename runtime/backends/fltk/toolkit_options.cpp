// The toolkit's global options, without its preference files.
//
// The toolkit reads its options from a system-wide and a per-user preference
// file on first use, and writing them back creates both files (folders
// included) when they are missing, the system one too when run as root. Every
// widget's call for an option is redirected here by the link of the module
// (--wrap), so the toolkit's preference code never runs: each option is the
// toolkit's own default, as with no preference files at all.
#include <FL/Fl.H>

extern "C" bool __wrap__ZN2Fl6optionENS_9Fl_OptionE(Fl::Fl_Option option) {
  switch (option) {
    case Fl::OPTION_VISIBLE_FOCUS:
    case Fl::OPTION_DND_TEXT:
    case Fl::OPTION_SHOW_TOOLTIPS:
    case Fl::OPTION_FNFC_USES_GTK:
      return true;
    default:  // OPTION_ARROW_FOCUS, and any outside the table
      return false;
  }
}
