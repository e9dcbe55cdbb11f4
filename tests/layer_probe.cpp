// Includes one header of a layer that the probe's own layer does not link: the build must refuse it.
#include PROBE_HEADER
