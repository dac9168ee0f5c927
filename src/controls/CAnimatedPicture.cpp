#include "CAnimatedPicture.h"
