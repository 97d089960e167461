#include "Credits.h"
