#include "Core/Calculation/Boundary/DivisionalFetch.h"
