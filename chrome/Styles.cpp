/*
 * Holds the colour tables of the buttons and hands them out by reference. The tables are constants
 * with static storage, so a returned reference stays valid for the whole run. Each scheme lists
 * its normal, hot and pressed colours in that order.
 */
#include "chrome/Styles.h"

#include "chrome/Colors.h"

namespace chrome {

namespace {

// Most states paint every part in one colour.
constexpr ui::ButtonColors uniform(COLORREF colour, COLORREF border, COLORREF text) {
  // The first four are face, gradient end, dark edge and light edge, in the order flatHot fills
  // them; equal values leave neither gradient nor edges to see.
  return {colour, colour, colour, colour, border, text};
}

constexpr ui::ButtonScheme kCaptionClose{uniform(kCaptionBackground, kCaptionBackground, ui::kWhite),
                                         uniform(kCloseHot, kCloseHot, ui::kWhite),
                                         uniform(kClosePressed, kClosePressed, ui::kWhite), true};

// The dark border stays while hot and merges into the face only when pressed.
constexpr ui::ButtonScheme kAccentBordered{uniform(kAccent, kAccentDark, ui::kWhite),
                                           uniform(kAccentHot, kAccentDark, ui::kWhite),
                                           uniform(kAccentPressed, kAccentPressed, ui::kWhite), true};

constexpr ui::ButtonScheme kAccentPlain{uniform(kAccent, kAccent, ui::kWhite), uniform(kAccentDark, kAccentDark, ui::kWhite),
                                        uniform(kAccentPressed, kAccentPressed, ui::kWhite), true};

// Both flat variants share this resting look and differ only in where their hot and pressed
// gradients end.
constexpr ui::ButtonColors kFlatNormal = uniform(kBody, kFrameLine, kText);

constexpr ui::ButtonColors flatHot(COLORREF gradientEnd) {
  return {kFlatHotFace, gradientEnd, kFlatHotDarkEdge, kFlatHotLightEdge, kFlatHotBorder, kText};
}

constexpr ui::ButtonColors flatPressed(COLORREF gradientEnd) {
  return {kFlatPressedFace, gradientEnd, kFlatPressedDarkEdge, kFlatPressedLightEdge, kFlatPressedBorder, kText};
}

constexpr ui::ButtonScheme kFlatSettings{kFlatNormal, flatHot(kAccentDark), flatPressed(kAccentPressed), false};

constexpr ui::ButtonScheme kFlatShortcuts{kFlatNormal, flatHot(kFlatShortcutsHotEnd),
                                          flatPressed(kFlatShortcutsPressedEnd), false};

}  // namespace

const ui::ButtonScheme& captionCloseStyle() { return kCaptionClose; }
const ui::ButtonScheme& accentBorderedStyle() { return kAccentBordered; }
const ui::ButtonScheme& accentPlainStyle() { return kAccentPlain; }
const ui::ButtonScheme& flatStyle(FlatVariant variant) {
  // Any value but settings gets the shortcuts colours.
  return variant == FlatVariant::settings ? kFlatSettings : kFlatShortcuts;
}

}  // namespace chrome
