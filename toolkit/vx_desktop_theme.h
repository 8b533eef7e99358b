// Whether the desktop prefers dark or light applications: the system's
// own setting where it has one (Windows), else the X desktop's XSETTINGS
// Net/ThemeName (a name with "dark" in it), else GTK's settings.ini
// (gtk-application-prefer-dark-theme, or a gtk-theme-name with "dark").
#ifndef VX_DESKTOP_THEME_H
#define VX_DESKTOP_THEME_H

#include <string>

#include "vx_xlib.h"

// 1 dark, 0 light, -1 the desktop does not say.
int vx_desktop_prefers_dark(Display* display);

// The Net/ThemeName of an _XSETTINGS_SETTINGS property's bytes; false when
// the bytes are not such a property or have no such setting.
bool vx_xsettings_theme_name(const std::string& bytes, std::string& name);

// 1, 0 or -1 as above from a GTK settings.ini text.
int vx_gtk_ini_prefers_dark(const std::string& ini);

#endif
