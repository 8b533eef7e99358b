/*
 * Reports no preference on this platform, without looking anything up.
 */
#include "vx_os_desktop.h"

int vx_system_prefers_dark() { return -1; }
