#pragma once

// The whole program on its store-side main page, as a user meets it: logs in,
// checks every sensor, sets the period and loads it, then reloads it
// ("Обновить"), then changes the period to its last day over the drawn
// period. For each of the three it notes the longest stall of the GUI thread
// (heartbeat) while the load runs and while the page draws what it read, its
// legend and cards included. Prints one line of three groups of
// "<load s> <stall during the load, ms> <drawing s> <stall while drawing, ms>".
// The program's database file is the store to read. With
// BENCH_SCALE_SHARED_CORE set, the program runs on one core beside a busy
// loop: about half the speed of that core.
int runStorePage(int &argc, char **argv, const char *from, const char *to);
