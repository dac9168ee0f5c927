#include "GifAnimation.h"
