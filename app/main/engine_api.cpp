#include "engine_api.h"

int fenwa_engine_abi_version(void)
{
    return FENWA_ENGINE_ABI_VERSION;
}
