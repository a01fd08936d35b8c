#include "render/QtColour.h"
