// The zone a hand-over is read in: KIVO turns the wait into a moment by its
// own zone, so a start handed over from another zone would run by the
// difference early or late.
#pragma once

// What to tell the user when KIVO recorded another zone than velmak reads
// local time by, naming both and the mend; nullptr when they agree or KIVO
// recorded none.
const char* zone_disagreement_text();
