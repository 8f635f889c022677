// Loading and unloading the resident: what the kivo command line does.
#pragma once

// kivo -f while another KIVO is resident: a service manager must not start
// it again and again (the unit's RestartPreventExitStatus).
constexpr int already_resident_status = 3;

// Takes the block, writes the signature and waits for requests: in a process of
// its own that outlives the caller, or in this one when foreground. Returns
// once the scheduler program can find it (background), or when unloaded
// (foreground). Already resident: 0 in the background, already_resident_status
// in the foreground.
int load_resident(bool foreground);

// Signals the resident to remove its lock and end; 1 when none is resident.
int unload_resident();
