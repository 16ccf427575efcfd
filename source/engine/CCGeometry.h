#pragma once

#include "CCAffineTransform.h"
#include "CCPoint.h"
#include "CCRect.h"
#include "CCSize.h"
