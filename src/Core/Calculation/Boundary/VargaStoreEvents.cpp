#include "Core/Calculation/Boundary/VargaStoreEvents.h"
