#include "DesktopStartup.h"
