#pragma once
// Drawable geometry owned by an object.
#include "scene/Vector.h"

class iObject;

class iGraphic {
public:
    virtual iGraphic* clone() const = 0;
    virtual void addQuad(Vector p1, Vector p2, Vector p3, Vector p4, Vector normal) = 0;
    virtual int addVertex(Vector position, Vector normal, float tu, float tv) = 0;
    virtual void setup(iObject* object) = 0;
    virtual void draw(iObject* object) = 0;
    virtual void suspend() = 0;
    virtual void release() = 0;
    virtual void Delete() = 0;
    virtual ~iGraphic() = default;
};

iGraphic* CreateGraphic(int primitiveType, int primitiveCount);
iGraphic* CreateIndexedGraphic(int primitiveType, int primitiveCount);
// Stock shape: 1 sphere, 2 cylinder, 3 torus, 4 teapot.
iGraphic* CreateMesh(int kind, const Vector* size, const int* counts);
// Empty mesh filled through addQuad/addVertex; attributes gives each face's subset.
iGraphic* CreateMesh(const int* attributes, int faceCount, int capacity, int subsetCount);
