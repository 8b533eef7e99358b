// The scale of sizes and fonts: one factor from the screen's DPI in steps
// of 0.25 (96 dpi is 1.0), unless --scale or VENTRIX_SCALE force it.
//
// For the application, once after vx_options_parse and XOpenDisplay:
//   const double s = vx_scale_resolve(display, g_opts.scale);   // also sets vx_scale_ref()
//   unsigned w = vx_scaled(760, s), h = vx_scaled(560, s);      // default geometry
//   std::string font = vx_scaled_font_name(s);                  // misc-fixed, 13 px at 1.0
// and gui_layout(w, h, s) (app/gui/gui_layout.h) for the widget places.
#ifndef VX_SCALE_H
#define VX_SCALE_H

#include "vx_xlib.h"

#include <string>

constexpr double kVxScaleMin = 1.0;
constexpr double kVxScaleMax = 4.0;

// The nearest step of 0.25 to dpi / 96, within [kVxScaleMin, kVxScaleMax];
// 1.0 for dpi <= 0 (unknown).
double vx_scale_from_dpi(int dpi);

// The DPI of `pixels` across `millimetres`, rounded; 0 when either is not
// positive or the result is implausible (a server's placeholder size).
int vx_dpi_from_size(int pixels, int millimetres);

// The screen's DPI by the rule: Xft.dpi when the resource string
// (XResourceManagerString) names it, else the screen's width in pixels over
// its width in millimetres; 0 when neither tells.
int vx_dpi_rule(const char* resources, int width_px, int width_mm);

// The value of --scale or VENTRIX_SCALE: a number in [0.5, 4], rounded to
// a step of 0.25; 0 for text that is not one.
double vx_scale_parse(const char* text);

// The scale in force: `forced` when > 0 (--scale), else VENTRIX_SCALE when
// it parses, else the display's DPI rule. Stores it in vx_scale_ref().
double vx_scale_resolve(Display* display, double forced);

// The process's scale, 1.0 until vx_scale_resolve runs.
double& vx_scale_ref();

// `v` pixels at scale `s`, rounded to the nearest pixel.
int vx_scaled(int v, double s);

// The fixed pixel size for text at scale `s`: the largest face of
// xfonts-base (misc-fixed 13, 14, 15, 18, 20, sony-fixed 24) not above
// 13 * s, so text grows only by whole bitmap faces and is never stretched.
int vx_scaled_font_px(double s);
// Its XLFD pattern, "-misc-fixed-medium-r-normal--N-*" (Sony's for 24).
std::string vx_scaled_font_name(double s);

#endif
