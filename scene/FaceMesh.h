#pragma once
// The mesh behind the mesh box and the sky box: twelve triangles, two per face, face i in subset i.

class iGraphic;

constexpr int BLOCK_FACES = 6;

iGraphic* createFaceMesh();
