#pragma once

class DemoContent;
class QVModelScreenScene;
struct WorldAssets;

// A section of the world with a crawler patrolling between two logic
// objects that turn it round, a lift carried up and down by a path, and a
// grove of trees that a group draws by depth.
void addLogicSection(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets);
