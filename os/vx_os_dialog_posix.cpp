/*
 * Tells callers there is no system dialog; a call made anyway reads as cancelled.
 */
#include "vx_os_dialog.h"

bool vx_has_system_file_dialog() { return false; }

bool vx_system_file_dialog(bool, const std::string&, const std::string&, const std::string&, const std::string&,
                           std::string&) {
    return false;
}
