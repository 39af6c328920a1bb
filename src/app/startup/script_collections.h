// How often the QML engine's JavaScript heap is collected while an app's items are made.
#pragma once

class QQmlEngine;

namespace hortana::app {

// The engine collects its JavaScript heap each time the text of the strings it made since
// the last collection passes a limit, which it halves while less than a quarter of it is
// live: with a few hundred kB of live strings the limit stays at 256-512 kB. Making plant
// cards, whose elements and bindings make some 40-90 kB of strings' text each, then
// collected every two or three cards, and each collection marks the whole heap, for up to
// 20-40 ms in the frame that made the card. Counting a fixed allowance as held keeps the
// limit at about twice the live strings plus the allowance, so strings alone start a
// collection only after some 4 MB; the engine's other trigger, the growth of its object
// heap, collects as before (in the card bench 13-18 collections a run instead of 17-38).
// The cost is memory: some 4 MB more of dead strings' text waits for the next
// collection. Call once per engine, before it loads (a second call changes nothing); an
// engine that does not keeps the engine's own pacing. Uses the engine's private memory
// manager, as the resource selections use its private file selector.
void spaceScriptCollections(QQmlEngine &engine);

} // namespace hortana::app
