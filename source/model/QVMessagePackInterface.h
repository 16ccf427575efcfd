#pragma once

class QVPackMap;

// Everything that is stored in the game's pack records: models, attributes and
// animation curves. The attributes pass holds an object's own values; the
// connections pass, read once every model exists, what refers to other models.
class QVMessagePackInterface {
public:
    virtual ~QVMessagePackInterface() = default;

    // Records the key names that this object's records use.
    virtual void registerKeys() const = 0;
    virtual void pack(QVPackMap& map) const = 0;
    virtual void unpack(const QVPackMap& map) = 0;
    virtual void packConnections(QVPackMap& map) const = 0;
    virtual void unpackConnections(const QVPackMap& map) = 0;
};
