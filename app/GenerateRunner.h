#pragma once
#include "Options.h"

/// `--generate N --out FILE`: writes generated level N from the shipped pieces; 0 on success.
int RunGenerate(const Options& options);
