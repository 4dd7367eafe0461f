#include "Services/Calculation/Boundary/VargaStoreEvents.h"
