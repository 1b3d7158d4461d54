// Precompiled header for targets that use Qt without widgets: QtCore and the
// heavy, stable standard includes only.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#endif
