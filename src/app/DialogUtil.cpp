#include "DialogUtil.h"
