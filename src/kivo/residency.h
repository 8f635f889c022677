// Loading and unloading the resident: what the kivo command line does.
#pragma once

// Takes the block, writes the signature and waits for requests: in a process of
// its own that outlives the caller, or in this one when foreground. Returns
// once the scheduler program can find it (background), or when unloaded
// (foreground). Already resident: 0 in the background, 1 in the foreground.
int load_resident(bool foreground);

// Signals the resident to remove its lock and end; 1 when none is resident.
int unload_resident();
