#pragma once

// The installation routine; returns only after a successful installation.
void install_scheduler();
