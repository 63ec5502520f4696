/*
 * Loads bitmap resources in the size that suits a monitor's DPI and draws them with one colour
 * left out. choose() decides for both the loading and the size query, so a layout that asks for
 * the size first gets the size of the picture loaded later. It collects the variants present,
 * takes an exact match if there is one, and otherwise follows one of two rules, depending on
 * whether the picture may be resampled. Only a choice whose size differs from its source goes
 * through resampled().
 */
#include "ui/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ui/Scale.h"
#include "ui/WideText.h"

namespace ui {

namespace {

// The display scales the pictures are drawn for besides 100 %: those Windows
// offers in common use. assets/make_assets.py draws them.
constexpr int kVariantPercents[] = {125, 150, 175, 200};

// Pictures without a key colour, which a smooth reduction cannot spoil.
constexpr const char* kSmoothPictures[] = {"FALLBACK", "FIRSTRUN"};

// A resource with the pixel size read from its header; the unsuffixed picture counts as a variant
// too.
struct Variant {
  std::string resource;
  SIZE size;
};

// What loadResourceBitmap(name, dpi) returns: `source` as it is, or
// reduced to `size` when that differs from the source's own.
struct Choice {
  Variant source;
  SIZE size;
};

bool isSmooth(const char* name) {
  return std::any_of(std::begin(kSmoothPictures), std::end(kSmoothPictures),
                     [name](const char* smooth) { return std::strcmp(name, smooth) == 0; });
}

// Both dimensions must fit; equal sizes fit each other.
bool fits(SIZE inner, SIZE outer) { return inner.cx <= outer.cx && inner.cy <= outer.cy; }

long area(SIZE size) { return static_cast<long>(size.cx) * size.cy; }

// NAME and its variants, from small to large.
std::vector<Variant> variantsOf(const char* name, SIZE designed) {
  // The picture itself is always in the list, so the choices below may take front() and back()
  // without checking for an empty one.
  std::vector<Variant> variants{{name, designed}};
  for (int percent : kVariantPercents) {
    std::string resource = std::string(name) + "_" + std::to_string(percent);
    const SIZE size = resourceBitmapSize(resource.c_str());
    // A variant that does not exist reports width 0 and is left out.
    if (size.cx > 0) variants.push_back({std::move(resource), size});
  }
  // Both choices below rely on this order: one takes the last variant that fits, the other the
  // first that covers.
  std::sort(variants.begin(), variants.end(),
            [](const Variant& a, const Variant& b) { return area(a.size) < area(b.size); });
  return variants;
}

// With square variants of 16, 20, 24 and 32 pixels and a target of 22, the last that fits is 20.
// For a target of 12 none fits and the smallest, 16, stays. The result keeps the variant's own
// size, so it is never resampled.
Choice keyColouredChoice(const std::vector<Variant>& variants, SIZE target) {
  Variant best = variants.front();
  for (const Variant& v : variants)
    if (fits(v.size, target)) best = v;
  return {best, best.size};
}

// With the same variants, a target of 22 is reduced from 24, while a target of 40 is covered by
// none and is enlarged from 32.
Choice smoothChoice(const std::vector<Variant>& variants, SIZE target) {
  const auto covering =
      std::find_if(variants.begin(), variants.end(), [target](const Variant& v) { return fits(target, v.size); });
  return {covering != variants.end() ? *covering : variants.back(), target};
}

Choice choose(const char* name, int dpi) {
  const SIZE designed = resourceBitmapSize(name);
  // Without a readable size there is nothing to scale; source and result sizes are equal, so the
  // loader does not resample either.
  if (designed.cx <= 0) return {{name, designed}, designed};
  const std::vector<Variant> variants = variantsOf(name, designed);
  const SIZE target{scaled(designed.cx, dpi), scaled(designed.cy, dpi)};
  // An exact match comes before either rule, so a picture drawn for this scale is used pixel for
  // pixel.
  for (const Variant& v : variants)
    if (v.size.cx == target.cx && v.size.cy == target.cy) return {v, target};
  return isSmooth(name) ? smoothChoice(variants, target) : keyColouredChoice(variants, target);
}

// HALFTONE averages the source pixels each target pixel covers, where the
// default mode drops whole rows and columns.
UniqueBitmap resampled(HBITMAP source, SIZE from, SIZE to) {
  BITMAPINFO info{};
  // 24 bits per pixel without compression need no colour table; the positive height makes the rows
  // run bottom-up.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), to.cx, to.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  UniqueBitmap target(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!target) return target;
  UniqueDC sourceDc(CreateCompatibleDC(nullptr));
  UniqueDC targetDc(CreateCompatibleDC(nullptr));
  // The selections are declared after the DCs and so are destroyed before them.
  SelectedObject selectSource(sourceDc.get(), source);
  SelectedObject selectTarget(targetDc.get(), target.get());
  SetStretchBltMode(targetDc.get(), HALFTONE);
  // Windows requires the brush origin to be set again after switching to HALFTONE, or the brush
  // may be misaligned.
  SetBrushOrgEx(targetDc.get(), 0, 0, nullptr);
  StretchBlt(targetDc.get(), 0, 0, to.cx, to.cy, sourceDc.get(), 0, 0, from.cx, from.cy, SRCCOPY);
  return target;
}

}  // namespace

UniqueBitmap loadResourceBitmap(const char* name) {
  // Width and height 0 without LR_DEFAULTSIZE mean the resource's own size. LR_CREATEDIBSECTION
  // keeps the bitmap's own colours instead of converting them to the display's format, which
  // matters for matching a key colour.
  return UniqueBitmap(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), wide(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

UniqueBitmap loadResourceBitmap(const char* name, int dpi) {
  const Choice choice = choose(name, dpi);
  UniqueBitmap source = loadResourceBitmap(choice.source.resource.c_str());
  const SIZE from = choice.source.size;
  if (!source || (from.cx == choice.size.cx && from.cy == choice.size.cy)) return source;
  return resampled(source.get(), from, choice.size);
}

SIZE bitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A null or invalid handle yields an empty size rather than an error.
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

SIZE resourceBitmapSize(const char* name) {
  const HMODULE module = GetModuleHandleW(nullptr);
  const HRSRC resource = FindResourceW(module, wide(name).c_str(), RT_BITMAP);
  const HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
  const auto* header = data ? static_cast<const BITMAPINFOHEADER*>(LockResource(data)) : nullptr;
  // A bitmap resource starts directly with its info header, without the file header of a .bmp. A
  // missing resource, or one with the older, shorter header, counts as size 0 by 0.
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return {0, 0};
  // A negative height marks rows stored top-down; the size is its absolute value.
  return {header->biWidth, header->biHeight < 0 ? -header->biHeight : header->biHeight};
}

SIZE resourceBitmapSize(const char* name, int dpi) { return choose(name, dpi).size; }

COLORREF bottomLeftColor(HBITMAP bitmap) {
  const SIZE size = bitmapSize(bitmap);
  UniqueDC dc(CreateCompatibleDC(nullptr));
  SelectedObject select(dc.get(), bitmap);
  // GetPixel counts rows from the top whatever the storage order, so the bottom row is the height
  // minus one.
  return GetPixel(dc.get(), 0, size.cy - 1);
}

// Source and target have the same width and height, so nothing is stretched. sourceX lets one
// bitmap hold several pictures side by side: with pictures 16 wide, 32 selects the third.
void drawTransparent(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int width, int height, COLORREF transparent) {
  UniqueDC source(CreateCompatibleDC(dc));
  SelectedObject select(source.get(), bitmap);
  TransparentBlt(dc, x, y, width, height, source.get(), sourceX, 0, width, height, transparent);
}

}  // namespace ui
