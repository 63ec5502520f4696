#include "chrome/Styles.h"

namespace chrome {

namespace {

constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0x00, 0x00, 0x00);

// Most states paint every part in one colour.
constexpr ui::ButtonColors uniform(COLORREF colour, COLORREF border, COLORREF text) {
  return {colour, colour, colour, colour, border, text};
}

constexpr ui::ButtonScheme kCaptionClose{uniform(RGB(0x47, 0x5E, 0x7E), RGB(0x47, 0x5E, 0x7E), kWhite),
                                         uniform(RGB(0xFF, 0x00, 0x00), RGB(0xFF, 0x00, 0x00), kWhite),
                                         uniform(RGB(0x9D, 0x00, 0x00), RGB(0x9D, 0x00, 0x00), kWhite), true};

constexpr ui::ButtonScheme kAccentBordered{uniform(RGB(0x42, 0x67, 0xB2), RGB(0x29, 0x48, 0x7D), kWhite),
                                           uniform(RGB(0x36, 0x58, 0x99), RGB(0x29, 0x48, 0x7D), kWhite),
                                           uniform(RGB(0x00, 0x57, 0xAE), RGB(0x00, 0x57, 0xAE), kWhite), true};

constexpr ui::ButtonScheme kAccentPlain{uniform(RGB(0x42, 0x67, 0xB2), RGB(0x42, 0x67, 0xB2), kWhite),
                                        uniform(RGB(0x29, 0x48, 0x7D), RGB(0x29, 0x48, 0x7D), kWhite),
                                        uniform(RGB(0x00, 0x57, 0xAE), RGB(0x00, 0x57, 0xAE), kWhite), true};

constexpr ui::ButtonColors kFlatNormal = uniform(RGB(0xF3, 0xF3, 0xF3), RGB(0xC0, 0xC0, 0xC0), kBlack);

constexpr ui::ButtonScheme kFlatSettings{kFlatNormal,
                                         {RGB(0xCF, 0xCF, 0xCF), RGB(0x29, 0x48, 0x7D), RGB(0x79, 0x79, 0x79),
                                          RGB(0xEE, 0xEE, 0xEE), RGB(0x75, 0x75, 0x75), kBlack},
                                         {RGB(0xD3, 0xD3, 0xD3), RGB(0x00, 0x57, 0xAE), RGB(0xE9, 0xE9, 0xE9),
                                          RGB(0x7C, 0x7C, 0x7C), RGB(0x4E, 0x4E, 0x4E), kBlack},
                                         false};

constexpr ui::ButtonScheme kFlatShortcuts{kFlatNormal,
                                          {RGB(0xCF, 0xCF, 0xCF), RGB(0xA6, 0xA6, 0xA6), RGB(0x79, 0x79, 0x79),
                                           RGB(0xEE, 0xEE, 0xEE), RGB(0x75, 0x75, 0x75), kBlack},
                                          {RGB(0xD3, 0xD3, 0xD3), RGB(0xDA, 0xDA, 0xDA), RGB(0xE9, 0xE9, 0xE9),
                                           RGB(0x7C, 0x7C, 0x7C), RGB(0x4E, 0x4E, 0x4E), kBlack},
                                          false};

}  // namespace

const ui::ButtonScheme& captionCloseStyle() { return kCaptionClose; }
const ui::ButtonScheme& accentBorderedStyle() { return kAccentBordered; }
const ui::ButtonScheme& accentPlainStyle() { return kAccentPlain; }
const ui::ButtonScheme& flatStyle(FlatVariant variant) {
  return variant == FlatVariant::settings ? kFlatSettings : kFlatShortcuts;
}

}  // namespace chrome
