// What the desktop says about its look, where the system keeps it.
#ifndef VX_OS_DESKTOP_H
#define VX_OS_DESKTOP_H

// 1 when the user asked the system for dark applications, 0 for light,
// -1 when the system does not say (Windows: AppsUseLightTheme under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize;
// elsewhere the X desktop's settings are the toolkit's to read).
int vx_system_prefers_dark();

#endif
