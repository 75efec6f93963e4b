#pragma once

// The only place that includes exiv2; used by the picture readers alone.
#include <exiv2/exiv2.hpp>
