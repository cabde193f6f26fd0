#pragma once
// The page's settings from its address, read by the rule the desktop reads its command line
// with; the page is told them and shows each refused pair, and the settings it does not use,
// as warnings in the console and its log.

#include "platform/settings/machine_settings.h"

namespace vorkadel {

MachineSettings takeAddressSettings();

}  // namespace vorkadel
