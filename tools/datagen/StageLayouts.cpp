// The layouts of the four stages. Anchors are the points the stage constructors place (starts,
// spawners, items, bosses); every one gets a floor below it, items one exactly 80 below them.
// Links join the layers along the intended routes; a link's target floor is never higher than
// its source.
#include "tools/datagen/StageLayout.h"

namespace datagen {
namespace {

using K = AnchorKind;

// The floor for a walker spawned at y: a little below its feet.
double walkerFloor(double y, double half) {
    return y - half - 5;
}

StageLayout kyoten() {
    StageLayout s(StageId::Kyoten);
    // Floor 0 from 2400 to 9600: the exit to the world map lies left of 3800.
    LayerLayout& l = s.addLayer(2400, 9600, 0);
    l.platform(2800, 3300, 180);
    l.platform(4000, 4600, 260);
    l.platform(8400, 9100, 220);
    l.anchor(K::Start, 6400, 81, box::heroine, 1, "start");
    l.anchor(K::Boss, 7000, 100, box::mill, 1, "mill");
    return s;
}

StageLayout grass() {
    StageLayout s(StageId::Grass);
    // Layer 0: three stretches between high rocks, each left and entered by links.
    LayerLayout& l0 = s.addLayer(5000, 16600, -100);
    l0.ground(8400, 9000, 700);
    l0.ground(12600, 13200, 700);
    for (double x : {10800.0, 10800.0, 11000.0, 11000.0, 15000.0, 15200.0}) {
        l0.anchor(K::Walker, x, 500, box::slime, 1, "slime");
    }
    // Layer 1: the start and the way east; rocks send the heroine down to layer 0 and back.
    LayerLayout& l1 = s.addLayer(-800, 27800, -100);
    l1.ground(6200, 6800, 700);
    l1.ground(10600, 11200, 700);
    l1.ground(14800, 15400, 700);
    l1.anchor(K::Start, 0, 0, box::heroine, 1, "start");
    for (double x :
         {8700.0, 8900.0, 12900.0, 12900.0, 13100.0, 13100.0, 21600.0, 21600.0, 21900.0, 21900.0}) {
        l1.anchor(K::Walker, x, 500, box::slime, 1, "slime");
    }
    // Layer 2: the item platform, a wall-jump shaft and a red one-way link back down.
    LayerLayout& l2 = s.addLayer(13800, 19400, -100);
    l2.tower(14700, -100, 420);
    l2.wall(18200, -100, 700, true);
    l2.ground(18600, 19400, 600);
    l2.link(18800, 19200, 600, pass::downRed);
    l2.anchor(K::Item, 14700, 500, box::item, 1, "item 9");
    for (double x : {5200.0, 7600.0, 9700.0, 11800.0, 13900.0, 16000.0}) {
        s.link(0, x, x + 400, -100);
    }
    s.link(1, 16000, 16400, -100);
    return s;
}

// A cave layer: the gallery at -80 across the whole cave, with pits dug below it.
LayerLayout& caveLayer(StageLayout& s) {
    return s.addLayer(-800, 19500, -80);
}

// A pit down to y over [x0, x1], with a tower back up at its left edge.
void pit(LayerLayout& l, double x0, double x1, double y) {
    l.ground(x0, x1, y);
    l.tower(x0 + 200, y, l.groundY());
}

void climb(LayerLayout& l, double x, double floor) {
    l.tower(x, l.groundY(), floor);
}

StageLayout cave() {
    StageLayout s(StageId::Cave);
    for (int i = 0; i < 15; ++i) {
        caveLayer(s);
    }
    LayerLayout& l0 = s.layer(0);
    pit(l0, 6600, 8000, -4680);
    l0.anchor(K::Item, 7300, -4600, box::item, 1, "item 20");

    LayerLayout& l2 = s.layer(2);
    pit(l2, 8000, 15000, -4280);
    l2.anchor(K::Walker, 14400, -4200, box::slug, 1, "slug");
    l2.anchor(K::Walker, 8400, -4200, box::slug, 1, "slug");
    l2.anchor(K::Walker, 8400, -4200, box::slime, 3, "red slime");
    l2.anchor(K::Walker, 14400, -4000, box::worm, 3, "worm");
    l2.anchor(K::Flyer, 8400, -4000, box::bat, 3, "bat");

    LayerLayout& l3 = s.layer(3);
    pit(l3, 14600, 15400, -280);
    l3.anchor(K::Flyer, 15000, -200, box::bat, 3, "bat");
    l3.anchor(K::Walker, 15000, -200, box::worm, 9, "worm");

    // Layer 4, the start: a shaft system of landings above the gallery.
    LayerLayout& l4 = s.layer(4);
    climb(l4, 2550, walkerFloor(2700, box::slug));
    climb(l4, 3150, walkerFloor(4900, box::slug));
    climb(l4, 5400, 7600); // the bats' perch
    climb(l4, 6600, walkerFloor(800, box::slime));
    pit(l4, 18500, 19100, -280);
    l4.anchor(K::Start, 0, 0, box::heroine, 1, "start");
    l4.anchor(K::Walker, 2550, 2700, box::slug, 2, "slug");
    l4.anchor(K::Walker, 3150, 4900, box::slug, 2, "slug");
    l4.anchor(K::Walker, 6600, 800, box::slime, 3, "red slime");
    l4.anchor(K::Flyer, 5400, 7650, box::bat, 6, "bat");
    l4.anchor(K::Flyer, 7050, 950, box::bat, 3, "bat");
    l4.anchor(K::Item, 18800, -200, box::item, 1, "item 20");

    LayerLayout& l5 = s.layer(5);
    climb(l5, 15800, walkerFloor(800, box::slug));
    l5.anchor(K::Flyer, 10800, 1200, box::bat, 3, "bat");
    l5.anchor(K::Flyer, 10800, 1600, box::bat, 3, "bat");
    l5.anchor(K::Walker, 15800, 800, box::slug, 1, "slug");

    LayerLayout& l6 = s.layer(6);
    climb(l6, 12400, walkerFloor(2800, box::slug));
    climb(l6, 15800, walkerFloor(1200, box::slime));
    l6.anchor(K::Walker, 12400, 2800, box::slug, 1, "slug");
    l6.anchor(K::Walker, 15800, 1200, box::slime, 3, "red slime");
    l6.anchor(K::Flyer, 12400, 2800, box::bat, 3, "bat");

    LayerLayout& l7 = s.layer(7);
    climb(l7, 8000, 8120);
    l7.anchor(K::Flyer, 5400, 4600, box::bat, 3, "bat");
    l7.anchor(K::Item, 8000, 8200, box::item, 1, "item 20");

    LayerLayout& l9 = s.layer(9);
    climb(l9, 13800, 2120);
    pit(l9, 14500, 15100, -280);
    l9.anchor(K::Item, 13800, 2200, box::item, 1, "item 20");
    l9.anchor(K::Item, 14800, -200, box::item, 1, "item 20");

    s.layer(10).anchor(K::Flyer, 5200, 4600, box::bat, 3, "bat");

    LayerLayout& l12 = s.layer(12);
    climb(l12, 11800, walkerFloor(1600, box::worm));
    l12.anchor(K::Walker, 11800, 1600, box::worm, 12, "worm");
    l12.anchor(K::Flyer, 7600, 4600, box::bat, 3, "bat");

    LayerLayout& l14 = s.layer(14);
    climb(l14, 3600, 3520);
    l14.anchor(K::Item, 3600, 3600, box::item, 1, "item 20");

    // Every pair of neighbouring layers is linked on the gallery, further east the deeper the pair.
    for (int lower = 0; lower < 14; ++lower) {
        const double x = 1200 + 1200.0 * lower;
        s.link(lower, x, x + 300, -80);
    }
    return s;
}

StageLayout woods() {
    StageLayout s(StageId::Woods);
    LayerLayout& l0 = s.addLayer(-800, 20000, -100);
    l0.anchor(K::Flyer, 16900, 3600, box::bird, 3, "bird");

    LayerLayout& l1 = s.addLayer(-800, 20000, -100);
    l1.tower(14100, -100, 6320);
    l1.anchor(K::Item, 14100, 6400, box::item, 1, "item 14");

    LayerLayout& l2 = s.addLayer(-800, 20000, -100);
    l2.anchor(K::Flyer, 2800, 500, box::bird, 3, "bird");
    l2.anchor(K::Flyer, 16900, 3150, box::bird, 3, "bird");
    l2.anchor(K::Walker, 2800, 500, box::slime, 1, "slime");
    l2.anchor(K::Walker, 4400, 500, box::slime, 1, "slime");

    // Layer 3, the start: steps up to 940, where the way links up to layer 4.
    LayerLayout& l3 = s.addLayer(-800, 19000, -100);
    l3.stairs(1500, 9000, -100, 940);
    l3.ground(9000, 19000, 940);
    l3.tower(11800, 940, 2940);
    l3.platform(12000, 14000, 2940); // the upper terrace
    l3.tower(18000, 940, 2320);
    l3.anchor(K::Start, 0, -19, box::heroine, 1, "start 1");
    for (double x : {9400.0, 10400.0}) {
        l3.anchor(K::Walker, x, 1000, box::slime, 1, "slime");
    }
    for (double x : {12400.0, 13800.0}) {
        l3.anchor(K::Walker, x, 3000, box::slime, 1, "slime");
    }
    l3.anchor(K::Item, 18000, 2400, box::item, 1, "item 13");

    LayerLayout& l4 = s.addLayer(-800, 18500, -100);
    l4.stairs(5000, 7000, -100, 940);
    l4.ground(7000, 18500, 940);
    l4.tower(2600, -100, walkerFloor(3600, box::slime), 1000);
    l4.tower(17000, 940, walkerFloor(3000, box::slime));
    l4.anchor(K::Flyer, 2700, 2700, box::bird, 3, "bird");
    l4.anchor(K::Walker, 4400, 500, box::slime, 1, "slime");
    for (double x : {2200.0, 3000.0}) {
        l4.anchor(K::Walker, x, 3600, box::slime, 1, "slime");
    }
    for (double x : {7000.0, 8000.0, 17000.0, 17000.0, 16200.0, 17800.0}) {
        l4.anchor(K::Walker, x, 1000, box::slime, 1, "slime");
    }
    l4.anchor(K::Walker, 17000, 3000, box::slime, 1, "slime");

    // Layer 5: from the link at 940 up to 1340, where the way links up to layer 6.
    LayerLayout& l5 = s.addLayer(-5200, 14000, -100);
    l5.stairs(9500, 10500, -100, 940);
    l5.ground(10500, 11800, 940);
    l5.stairs(11800, 12400, 940, 1340);
    l5.ground(12400, 14000, 1340);
    const double high = walkerFloor(3600, box::slime);
    l5.platform(-3400, 600, high);
    l5.tower(800, -100, high);
    l5.tower(-4700, -100, 2720);
    for (double x : {200.0, -3000.0, -1200.0}) {
        l5.anchor(K::Walker, x, 3600, box::slime, 1, "slime");
    }
    l5.anchor(K::Item, -4700, 2800, box::item, 1, "item 11");

    // Layer 6: a one-way path at 1340 over the item at 520, then east up to the boss arena.
    LayerLayout& l6 = s.addLayer(-800, 31500, -100);
    l6.stairs(10000, 11000, -100, 520);
    l6.ground(11000, 17000, 520);
    l6.ground(17000, 21500, 1340);
    l6.stairs(21500, 26000, 1340, 1890);
    l6.ground(26000, 31500, 1890);
    l6.tower(11300, 520, 1340);
    l6.platform(11500, 17000, 1340);
    l6.tower(14300, 1340, 5520);
    l6.tower(3500, -100, walkerFloor(2800, box::slime));
    l6.tower(3500, walkerFloor(2800, box::slime), walkerFloor(4650, box::slime));
    l6.tower(5100, -100, walkerFloor(3200, box::slime));
    l6.tower(5100, walkerFloor(3200, box::slime), walkerFloor(4650, box::slime));
    l6.anchor(K::Start, 27000, 2000, box::heroine, 1, "start 102");
    l6.anchor(K::Flyer, 3950, 4450, box::bird, 3, "bird");
    l6.anchor(K::Flyer, 8100, 6600, box::bird, 3, "bird");
    l6.anchor(K::Flyer, 19400, 6600, box::bird, 3, "bird");
    l6.anchor(K::Walker, 3500, 2800, box::slime, 1, "slime");
    l6.anchor(K::Walker, 5100, 3200, box::slime, 1, "slime");
    l6.anchor(K::Walker, 3500, 4650, box::slime, 1, "slime");
    l6.anchor(K::Walker, 5100, 4650, box::slime, 1, "slime");
    for (double x : {12000.0, 13400.0, 14400.0, 15800.0}) {
        l6.anchor(K::Walker, x, 1400, box::slime, 1, "slime");
    }
    l6.anchor(K::Walker, 25100, 2800, box::worm, 12, "worm");
    l6.anchor(K::Walker, 20500, 2800, box::worm, 12, "worm");
    l6.anchor(K::Item, 14300, 5600, box::item, 1, "item 16");
    l6.anchor(K::Item, 14700, 600, box::item, 1, "item 12");
    l6.anchor(K::Boss, 29800, 1950, box::alraune, 1, "alraune");

    LayerLayout& l7 = s.addLayer(-800, 8000, -100);
    l7.tower(900, -100, 420);
    for (double x : {4100.0, 1900.0, 6300.0}) {
        l7.anchor(K::Walker, x, 1600, box::worm, 12, "worm");
    }
    l7.anchor(K::Item, 900, 500, box::item, 1, "item 4");

    LayerLayout& l8 = s.addLayer(-800, 8000, -100);
    l8.tower(3500, -100, walkerFloor(4050, box::slime));
    l8.tower(3500, walkerFloor(4050, box::slime), walkerFloor(5650, box::slime));
    l8.tower(5100, -100, walkerFloor(3550, box::slime));
    l8.tower(5100, walkerFloor(3550, box::slime), walkerFloor(5150, box::slime));
    l8.tower(7200, -100, 6320);
    l8.anchor(K::Flyer, 3950, 5400, box::bird, 3, "bird");
    l8.anchor(K::Walker, 3500, 4050, box::slime, 1, "slime");
    l8.anchor(K::Walker, 5100, 3550, box::slime, 1, "slime");
    l8.anchor(K::Walker, 3500, 5650, box::slime, 1, "slime");
    l8.anchor(K::Walker, 5100, 5150, box::slime, 1, "slime");
    l8.anchor(K::Item, 7200, 6400, box::item, 1, "item 5");

    // The way to the boss, then side branches on the ground at -100.
    s.link(3, 10000, 10300, 940);
    s.link(4, 11000, 11300, 940);
    s.link(5, 13000, 13300, 1340);
    s.link(0, 1200, 1500, -100);
    s.link(1, 600, 900, -100);
    s.link(2, -600, -300, -100);
    s.link(6, 2000, 2300, -100);
    s.link(7, 6000, 6300, -100);
    return s;
}

} // namespace

const StageLayout& stageLayout(StageId id) {
    static const StageLayout layouts[] = {kyoten(), grass(), cave(), woods()};
    return layouts[static_cast<int>(id)];
}

} // namespace datagen
