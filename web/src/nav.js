// Navigation for the browser build: Recast bakes and a DetourCrowd steers inside the
// @recast-navigation/wasm module, a WebAssembly module with its own memory that the loader
// instantiates before the game (Module.recast). The game's C++ side (WebNavBackend) calls these
// functions with pointers into its own memory; numbers cross by copying.
Module.bulwarkNav = (function () {
  // Status codes shared with WebNavBackend.cpp (NavStatus order).
  const OK = 0, IN_PROGRESS = 1, PARTIAL_RESULT = 2, NO_NAVMESH = 3, NOT_ON_NAVMESH = 4, INVALID_PARAM = 5,
    OUT_OF_MEMORY = 6, OUT_OF_NODES = 7, WRONG_DATA = 8, FAILED = 9;
  // Floats per agent in a state read-back; WebNavBackend.h has the same layout.
  const STRIDE = 36, MAX_CORNERS = 4, MAX_NEIS = 6;
  const QUERY_NODES = 2048;

  let R = null;      // the recast module
  let lib = null;    // its singletons
  let mesh = null, query = null, crowd = null, filter = null;
  let halfExtents = [1, 1, 1];
  let layout = null;   // where an agent's fields lie in the recast module's memory (probeLayout)
  let agents = 0;      // the crowd's first agent there; the others follow, layout.size apart

  function ready() {
    if (R) return true;
    R = Module.recast || null;
    if (!R) return false;
    lib = {
      recast: new R.Recast(),
      builder: new R.DetourNavMeshBuilder(),
      crowdUtils: new R.CrowdUtils(),
    };
    const detour = new R.Detour();
    lib.failure = detour.get_FAILURE();
    lib.detail = {
      partial: detour.get_PARTIAL_RESULT(), outOfNodes: detour.get_OUT_OF_NODES(),
      outOfMemory: detour.get_OUT_OF_MEMORY(), invalidParam: detour.get_INVALID_PARAM(),
      wrongData: detour.get_WRONG_MAGIC() | detour.get_WRONG_VERSION(),
      inProgress: detour.get_IN_PROGRESS(), success: detour.get_SUCCESS(),
    };
    R.destroy(detour);
    return true;
  }

  function f32(ptr, n) { return HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n); }

  // A typed array of ours copied into one of the recast module's arrays.
  function copyIn(ArrayClass, heapName, shift, data) {
    const arr = new ArrayClass();
    arr.resize(data.length);
    if (data.length) R[heapName].set(data, arr.getDataPointer() >> shift);
    return arr;
  }

  function writeError(errPtr, errLen, text) {
    stringToUTF8(text, errPtr, errLen);
  }

  function clear() {
    if (crowd) R.destroy(crowd);
    if (query) R.destroy(query);
    if (mesh) mesh.destroy();
    crowd = query = mesh = null;
  }

  // cfg (floats): cs ch slope walkableHeight walkableClimb walkableRadius maxEdgeLen maxError
  // minRegionArea mergeRegionArea vertsPerPoly detailDist detailError width height bmin[3] bmax[3]
  // agentHeight agentRadius agentClimb walkableFlag walkableArea
  function bake(cfgPtr, vertsPtr, nverts, trisPtr, ntris, areasPtr, solidsPtr, solidsLen, errPtr, errLen) {
    if (!ready()) { writeError(errPtr, errLen, 'the navigation module is not loaded'); return FAILED; }
    const c = Array.from(f32(cfgPtr, 26));
    const cs = c[0], ch = c[1], wHeight = c[3], wClimb = c[4], wRadius = c[5];
    const maxEdge = c[6], maxError = c[7], minRegion = c[8], mergeRegion = c[9], nvp = c[10];
    const detailDist = c[11], detailError = c[12], width = c[13], height = c[14];
    const bmin = c.slice(15, 18), bmax = c.slice(18, 21);
    const agentHeight = c[21], agentRadius = c[22], agentClimb = c[23], walkableFlag = c[24], walkableArea = c[25];
    const rc = lib.recast;
    const logs = [];
    const impl = new R.RecastBuildContextJsImpl();
    impl.log = (category, msg, len) => {
      if (category === R.RC_LOG_ERROR) logs.push(UTF8ArrayToString(R.HEAPU8, msg, len));
    };
    impl.resetLog = () => {}; impl.resetTimers = () => {};
    impl.startTimer = () => {}; impl.stopTimer = () => {}; impl.getAccumulatedTime = () => -1;
    const ctx = new R.RecastBuildContext(impl);
    ctx.enableLog(true);
    const owned = [];
    const keep = (o) => { owned.push(o); return o; };
    let hf = null, chf = null, cset = null, pmesh = null, dmesh = null;
    const fail = (status, text) => {
      writeError(errPtr, errLen, logs.length ? text + ': ' + logs.join('; ') : text);
      return status;
    };
    try {
      const verts = keep(copyIn(R.FloatArray, 'HEAPF32', 2, f32(vertsPtr, nverts * 3)));
      const tris = keep(copyIn(R.IntArray, 'HEAP32', 2, HEAP32.subarray(trisPtr >> 2, (trisPtr >> 2) + ntris * 3)));
      const areas = keep(copyIn(R.UnsignedCharArray, 'HEAPU8', 0, HEAPU8.subarray(areasPtr, areasPtr + ntris)));
      hf = rc.allocHeightfield();
      if (!rc.createHeightfield(ctx, hf, width, height, bmin, bmax, cs, ch))
        return fail(OUT_OF_MEMORY, 'cannot allocate a ' + width + ' x ' + height + ' heightfield');
      if (!rc.rasterizeTriangles(ctx, verts, nverts, tris, areas, ntris, hf, wClimb))
        return fail(FAILED, 'rasterising the geometry failed');
      rc.filterLowHangingWalkableObstacles(ctx, wClimb, hf);
      rc.filterLedgeSpans(ctx, wHeight, wClimb, hf);
      rc.filterWalkableLowHeightSpans(ctx, wHeight, hf);
      chf = rc.allocCompactHeightfield();
      if (!rc.buildCompactHeightfield(ctx, wHeight, wClimb, hf, chf))
        return fail(FAILED, 'building the compact heightfield failed');
      rc.freeHeightfield(hf); hf = null;
      // Solids: [corner count, bottom, top, x y z per corner] one after another.
      const solids = f32(solidsPtr, solidsLen);
      for (let i = 0; i < solidsLen;) {
        const n = solids[i], bottom = solids[i + 1], top = solids[i + 2];
        const outline = keep(copyIn(R.FloatArray, 'HEAPF32', 2, solids.subarray(i + 3, i + 3 + n * 3)));
        rc.markConvexPolyArea(ctx, outline, n, bottom, top, 0, chf);
        i += 3 + n * 3;
      }
      if (!rc.erodeWalkableArea(ctx, wRadius, chf)) return fail(FAILED, 'eroding by the agent radius failed');
      if (!rc.buildDistanceField(ctx, chf)) return fail(FAILED, 'building the distance field failed');
      if (!rc.buildRegions(ctx, chf, 0, minRegion, mergeRegion)) return fail(FAILED, 'building regions failed');
      cset = rc.allocContourSet();
      if (!rc.buildContours(ctx, chf, maxError, maxEdge, cset, R.RC_CONTOUR_TESS_WALL_EDGES))
        return fail(FAILED, 'tracing contours failed');
      pmesh = rc.allocPolyMesh();
      if (!rc.buildPolyMesh(ctx, cset, nvp, pmesh)) return fail(FAILED, 'building polygons failed');
      dmesh = rc.allocPolyMeshDetail();
      if (!rc.buildPolyMeshDetail(ctx, pmesh, chf, detailDist, detailError, dmesh))
        return fail(FAILED, 'building the height detail failed');
      const npolys = pmesh.get_npolys();
      if (npolys === 0) return fail(FAILED, 'no walkable surface is left after baking');
      if (pmesh.get_nverts() >= 0xffff) return fail(FAILED, 'too many navmesh vertices for one tile');
      // Same corrections as the native builder: lower the surface to the ground it lies on.
      const ndv = dmesh.get_nverts();
      for (let i = 0; i < ndv; ++i) dmesh.set_verts(i * 3 + 1, dmesh.get_verts(i * 3 + 1) - 2 * ch);
      for (let i = 0; i < npolys; ++i) pmesh.set_flags(i, pmesh.get_areas(i) === walkableArea ? walkableFlag : 0);

      const params = keep(new R.dtNavMeshCreateParams());
      lib.builder.setPolyMeshCreateParams(params, pmesh);
      lib.builder.setPolyMeshDetailCreateParams(params, dmesh);
      params.set_walkableHeight(agentHeight);
      params.set_walkableRadius(agentRadius);
      params.set_walkableClimb(agentClimb);
      for (let k = 0; k < 3; ++k) {
        params.set_bmin(k, pmesh.get_bmin(k) - (k === 1 ? ch : 0));
        params.set_bmax(k, pmesh.get_bmax(k) - (k === 1 ? ch : 0));
      }
      params.set_cs(cs);
      params.set_ch(ch);
      params.set_buildBvTree(true);
      const created = lib.builder.createNavMeshData(params);
      if (!created.get_success()) return fail(FAILED, 'packing the navmesh data failed');
      const newMesh = new R.NavMesh();
      if (!newMesh.initSolo(created.get_navMeshData())) {
        newMesh.destroy();
        return fail(FAILED, 'the navmesh refused its own data');
      }
      clear();
      mesh = newMesh;
      query = new R.NavMeshQuery();
      if (!filter) filter = new R.dtQueryFilter();
      if (failed(query.init(mesh, QUERY_NODES))) {
        clear();
        return fail(OUT_OF_MEMORY, 'cannot set up queries on the baked navmesh');
      }
      return OK;
    } finally {
      if (hf) rc.freeHeightfield(hf);
      if (chf) rc.freeCompactHeightfield(chf);
      if (cset) rc.freeContourSet(cset);
      if (pmesh) rc.freePolyMesh(pmesh);
      if (dmesh) rc.freePolyMeshDetail(dmesh);
      for (const o of owned) { if (o.free) o.free(); R.destroy(o); }
      R.destroy(ctx);
      R.destroy(impl);
    }
  }

  // Scratch objects of the recast module, made once.
  function scratch(name, Make) {
    if (!lib[name]) lib[name] = new Make();
    return lib[name];
  }
  const refOut = () => scratch('ref', R.UnsignedIntRef);
  const vecOut = () => scratch('vec', R.Vec3);
  const boolOut = () => scratch('bool', R.BoolRef);
  const failed = (status) => (lib.failure & status) !== 0;

  // The nearest polygon to p in the box; writes the point and returns its polygon (0: none).
  function nearestPoly(p, ext, out) {
    if (!query) return 0;
    const st = query.findNearestPoly(p, ext, filter, refOut(), vecOut(), boolOut());
    const ref = refOut().get_value();
    if (failed(st) || ref === 0) return 0;
    const v = vecOut();
    out[0] = v.get_x(); out[1] = v.get_y(); out[2] = v.get_z();
    return ref;
  }

  function nearest(pPtr, extPtr, outPtr) {
    const out = [0, 0, 0];
    if (!nearestPoly(Array.from(f32(pPtr, 3)), Array.from(f32(extPtr, 3)), out)) return 0;
    f32(outPtr, 3).set(out);
    return 1;
  }

  // A Detour status as one of ours, the way the native backend reads it.
  function fromDetour(st) {
    const d = lib.detail;
    if (failed(st)) {
      if (st & d.outOfMemory) return OUT_OF_MEMORY;
      if (st & d.invalidParam) return INVALID_PARAM;
      if (st & d.wrongData) return WRONG_DATA;
      return FAILED;
    }
    if (st & d.inProgress) return IN_PROGRESS;
    if (st & d.partial) return PARTIAL_RESULT;
    if (st & d.outOfNodes) return OUT_OF_NODES;
    if (st & d.success) return OK;
    return FAILED;
  }

  // The corners of the shortest walk from one point to another, both snapped to the mesh
  // within snapPtr's half extents: the polygon corridor first (at most maxPolys polygons), then
  // the straight path through it (at most maxCorners corners, x y z each into outPtr). Writes
  // the corner count to countPtr; a walk that ends short of the goal ends at the point of its
  // last polygon nearest the goal and answers PARTIAL_RESULT.
  function findPath(fromPtr, toPtr, snapPtr, maxPolys, maxCorners, outPtr, countPtr) {
    HEAP32[countPtr >> 2] = 0;
    if (!query) return NO_NAVMESH;
    const ext = Array.from(f32(snapPtr, 3));
    const start = [0, 0, 0], end = [0, 0, 0];
    const startRef = nearestPoly(Array.from(f32(fromPtr, 3)), ext, start);
    const endRef = startRef ? nearestPoly(Array.from(f32(toPtr, 3)), ext, end) : 0;
    if (!startRef || !endRef) return NOT_ON_NAVMESH;
    const polys = scratch('pathPolys', R.UnsignedIntArray);
    polys.resize(maxPolys);
    let st = query.findPath(startRef, endRef, start, end, filter, polys, maxPolys);
    if (failed(st)) return fromDetour(st);
    // The module sizes the array to the corridor it found. Its resize drops what an array held,
    // so the corridor is handed on to the straight path as it stands.
    const polyCount = Math.min(polys.get_size(), maxPolys);
    if (polyCount === 0) return FAILED;
    const last = polys.get(polyCount - 1);
    const partial = (last >>> 0) !== (endRef >>> 0) || (st & lib.detail.partial) !== 0;
    if (partial) {
      const v = vecOut();
      query.closestPointOnPoly(last, end, v, boolOut());
      end[0] = v.get_x(); end[1] = v.get_y(); end[2] = v.get_z();
    }
    const verts = scratch('pathVerts', R.FloatArray);
    const flags = scratch('pathFlags', R.UnsignedCharArray);
    const refs = scratch('pathRefs', R.UnsignedIntArray);
    const count = scratch('pathCount', R.IntRef);
    verts.resize(maxCorners * 3);
    flags.resize(maxCorners);
    refs.resize(maxCorners);
    count.set_value(0);
    st = query.findStraightPath(start, end, polys, verts, flags, refs, count, maxCorners, 0);
    if (failed(st)) return fromDetour(st);
    const n = Math.min(count.get_value(), maxCorners);
    const out = f32(outPtr, n * 3);
    for (let k = 0; k < n * 3; ++k) out[k] = verts.get(k);
    HEAP32[countPtr >> 2] = n;
    return partial ? PARTIAL_RESULT : OK;
  }

  function makeCrowd(capacity, maxRadius, avoidancePtr) {
    if (!mesh) return 0;
    const next = new R.dtCrowd();
    if (!next.init(capacity, maxRadius, mesh.getNavMesh())) { R.destroy(next); return 0; }
    // Four avoidance qualities (slots 1..4): adaptive divisions, rings and depth, velocity bias.
    const a = f32(avoidancePtr, 13);
    const p = next.getObstacleAvoidanceParams(0);
    p.set_velBias(a[0]);
    for (let level = 0; level < 4; ++level) {
      p.set_adaptiveDivs(a[1 + level * 3]);
      p.set_adaptiveRings(a[2 + level * 3]);
      p.set_adaptiveDepth(a[3 + level * 3]);
      next.setObstacleAvoidanceParams(level + 1, p);
    }
    if (!layout) {
      try {
        layout = probeLayout(next);
      } catch (e) {
        err('bulwark: ' + e.message);
        R.destroy(next);
        return 0;
      }
    }
    if (crowd) R.destroy(crowd);
    crowd = next;
    agents = R.getPointer(next.getAgent(0));
    halfExtents = [maxRadius * 2, maxRadius * 1.5, maxRadius * 2];  // the crowd's own query box
    return 1;
  }

  // Byte offsets of an agent's fields in the recast module's memory, found through the binding's
  // own setters on the first two slots of a new crowd (free, and reset here; adding an agent
  // sets every field anew): each field is set to one value and then another, and the one place
  // that took both is the field. The read-back then copies straight from memory instead of
  // calling a getter (and wrapping an object) for every value. A module whose agents are not
  // laid out as fields of a C struct fails here, loudly, rather than being misread.
  function probeLayout(c) {
    if (c.getAgentCount() < 2) throw new Error('the navigation layout needs a crowd of two agents at least');
    const a = c.getEditableAgent(0);
    const base = R.getPointer(a);
    const size = R.getPointer(c.getEditableAgent(1)) - base;
    const kinds = {
      f32: { heap: () => R.HEAPF32, shift: 2, values: [1234.5, -4321.25] },
      i32: { heap: () => R.HEAP32, shift: 2, values: [0x1234567, 0x7654321] },
      u8: { heap: () => R.HEAPU8, shift: 0, values: [0x5b, 0xa4] },
      bool: { heap: () => R.HEAPU8, shift: 0, values: [1, 0] },
    };
    const find = (name, kind, set) => {
      const { heap, shift, values } = kinds[kind];
      set(values[0]);
      const took = [];
      for (let off = 0; off < size; off += 1 << shift) if (heap()[(base + off) >> shift] === values[0]) took.push(off);
      set(values[1]);
      const field = took.filter((off) => heap()[(base + off) >> shift] === values[1]);
      set(0);
      if (field.length !== 1) throw new Error('cannot find the crowd agent\'s ' + name + ' in the navigation module');
      return field[0];
    };
    const l = { size };
    for (const name of ['npos', 'vel', 'dvel', 'targetPos', 'cornerVerts'])
      l[name] = find(name, 'f32', (v) => a['set_' + name](0, v));
    for (const name of ['ncorners', 'nneis']) l[name] = find(name, 'i32', (v) => a['set_' + name](v));
    for (const name of ['state', 'targetState']) l[name] = find(name, 'u8', (v) => a['set_' + name](v));
    l.cornerFlags = find('cornerFlags', 'u8', (v) => a.set_cornerFlags(0, v));
    l.active = find('active', 'bool', (v) => a.set_active(v !== 0));
    l.neiIdx = find('neighbour index', 'i32', (v) => a.get_neis(0).set_idx(v));
    l.neiStride = R.getPointer(a.get_neis(1)) - R.getPointer(a.get_neis(0));
    if (size <= 0 || size % 4 !== 0 || l.neiStride <= 0) throw new Error('the navigation module\'s crowd agents are not laid out as expected');
    return l;
  }

  // params (floats): radius height maxAcceleration maxSpeed collisionQueryRange
  // pathOptimizationRange separationWeight updateFlags avoidanceType
  function fillParams(dp, ptr) {
    const a = f32(ptr, 9);
    dp.set_radius(a[0]); dp.set_height(a[1]); dp.set_maxAcceleration(a[2]); dp.set_maxSpeed(a[3]);
    dp.set_collisionQueryRange(a[4]); dp.set_pathOptimizationRange(a[5]); dp.set_separationWeight(a[6]);
    dp.set_updateFlags(a[7]); dp.set_obstacleAvoidanceType(a[8]); dp.set_queryFilterType(0);
    return dp;
  }
  const agentParams = () => scratch('params', R.dtCrowdAgentParams);

  function addAgent(posPtr, paramsPtr) {
    if (!crowd) return -1;
    return crowd.addAgent(Array.from(f32(posPtr, 3)), fillParams(agentParams(), paramsPtr));
  }
  function removeAgent(id) { if (crowd) crowd.removeAgent(id); }
  function setParams(id, paramsPtr) {
    if (!crowd) return;
    const ag = crowd.getEditableAgent(id);
    const range = ag.get_params().get_collisionQueryRange();
    crowd.updateAgentParameters(id, fillParams(agentParams(), paramsPtr));
    // The walls it knows were gathered within the old range; a wider look gathers them again.
    if (ag.get_params().get_collisionQueryRange() > range) ag.get_boundary().reset();
  }

  // The mesh point nearest the target within the crowd's query box: writes it and its polygon
  // (refPtr, unsigned) and returns OK, or NOT_ON_NAVMESH.
  function snap(targetPtr, outPtr, refPtr) {
    if (!crowd) return INVALID_PARAM;
    const out = [0, 0, 0];
    const ref = nearestPoly(Array.from(f32(targetPtr, 3)), halfExtents, out);
    if (!ref) return NOT_ON_NAVMESH;
    f32(outPtr, 3).set(out);
    HEAPU32[refPtr >> 2] = ref;
    return OK;
  }
  // Hands snapped move requests to the crowd: slot and polygon pairs (int32, the polygon
  // unsigned) and x y z per request.
  function requestMoves(count, slotsPtr, pointsPtr) {
    if (!crowd) return;
    const slots = HEAP32.subarray(slotsPtr >> 2, (slotsPtr >> 2) + count * 2);
    const points = f32(pointsPtr, count * 3);
    for (let i = 0; i < count; ++i)
      crowd.requestMoveTarget(slots[2 * i], slots[2 * i + 1] >>> 0, [points[3 * i], points[3 * i + 1], points[3 * i + 2]]);
  }

  // A halted agent is off-mesh without an off-mesh move: every pass of the crowd's step skips
  // it, while every active agent stays in its grid (see CrowdHalts.h).
  function halt(id) {
    if (!crowd) return;
    const ag = crowd.getEditableAgent(id);
    for (let k = 0; k < 3; ++k) { ag.set_vel(k, 0); ag.set_nvel(k, 0); ag.set_dvel(k, 0); }
    ag.set_nneis(0);
    ag.get_params().set_collisionQueryRange(0);
    ag.set_state(R.DT_CROWDAGENT_STATE_OFFMESH);
  }
  // Back in the step, looking `range` far (woken by a walker pressing into it).
  function wake(id, range) {
    if (!crowd) return;
    const ag = crowd.getEditableAgent(id);
    ag.set_state(R.DT_CROWDAGENT_STATE_WALKING);
    ag.get_params().set_collisionQueryRange(range);
  }
  // Back in the step with the settings it was last given (it walks again).
  function thaw(id) {
    if (!crowd) return;
    const ag = crowd.getEditableAgent(id);
    ag.set_state(R.DT_CROWDAGENT_STATE_WALKING);
    ag.get_boundary().reset();
  }
  function requestVelocity(id, velPtr) { if (crowd) crowd.requestMoveVelocity(id, Array.from(f32(velPtr, 3))); }
  function resetMove(id) { if (crowd) crowd.resetMoveTarget(id); }

  function warp(id, posPtr) {
    if (!crowd) return INVALID_PARAM;
    const p = Array.from(f32(posPtr, 3));
    const out = [0, 0, 0];
    if (!nearestPoly(p, halfExtents, out)) return NOT_ON_NAVMESH;
    crowd.resetMoveTarget(id);
    lib.crowdUtils.agentTeleport(crowd, id, out, halfExtents, filter);
    const ag = crowd.getEditableAgent(id);
    ag.set_ncorners(0);
    ag.set_desiredSpeed(0);
    ag.set_state(R.DT_CROWDAGENT_STATE_WALKING);
    return OK;
  }

  // Slides the agent along the surface from where it stands (a halted one too). The corridor
  // itself is out of reach from here: it catches up with the new position at the next crowd
  // step, which moves it along the surface to the agent, keeping the path.
  function moveBy(id, offsetPtr, halted) {
    if (!crowd) return;
    const ag = crowd.getEditableAgent(id);
    if (!halted && ag.get_state() !== R.DT_CROWDAGENT_STATE_WALKING) return;
    const from = [ag.get_npos(0), ag.get_npos(1), ag.get_npos(2)];
    const o = f32(offsetPtr, 3);
    const start = [0, 0, 0];
    const ref = nearestPoly(from, halfExtents, start);
    if (!ref) return;
    const goal = [from[0] + o[0], from[1] + o[1], from[2] + o[2]];
    const visited = scratch('visited', R.UnsignedIntArray);
    visited.resize(16);
    const st = query.moveAlongSurface(ref, start, goal, filter, vecOut(), visited, 16);
    if (failed(st)) return;
    const v = vecOut();
    const end = [v.get_x(), v.get_y(), v.get_z()];
    // moveAlongSurface keeps the height of the start; take the surface height under the end.
    const h = scratch('height', R.FloatRef);
    const endRef = nearestPoly(end, halfExtents, [0, 0, 0]);
    if (endRef && !failed(query.getPolyHeight(endRef, end, h))) end[1] = h.get_value();
    for (let k = 0; k < 3; ++k) ag.set_npos(k, end[k]);
  }

  function update(dt) {
    if (crowd && dt > 0) crowd.update(dt, null);
  }

  // Copies the state of agents [first, first + count) into our memory, STRIDE floats each:
  // npos vel dvel targetPos, state, targetState, active, ncorners, last corner's flags,
  // corners (MAX_CORNERS x 3), neighbour count, neighbours (MAX_NEIS). Agents whose byte at
  // skipPtr (one per agent from `first`, when not 0) is set are left out: halted ones, which
  // the step did not touch.
  function read(first, count, skipPtr, outPtr) {
    const out = f32(outPtr, count * STRIDE);
    out.fill(0);
    if (!crowd) return;
    // The module's memory as it is now (it may have grown since the last call).
    const F = R.HEAPF32, I = R.HEAP32, U = R.HEAPU8, l = layout;
    for (let i = 0; i < count; ++i) {
      if (skipPtr && HEAPU8[skipPtr + i]) continue;
      const p = agents + (first + i) * l.size;
      if (!U[p + l.active]) continue;
      const o = i * STRIDE;
      const npos = (p + l.npos) >> 2, vel = (p + l.vel) >> 2, dvel = (p + l.dvel) >> 2, target = (p + l.targetPos) >> 2;
      for (let k = 0; k < 3; ++k) {
        out[o + k] = F[npos + k];
        out[o + 3 + k] = F[vel + k];
        out[o + 6 + k] = F[dvel + k];
        out[o + 9 + k] = F[target + k];
      }
      out[o + 12] = U[p + l.state];
      out[o + 13] = U[p + l.targetState];
      out[o + 14] = 1;
      const nc = Math.min(I[(p + l.ncorners) >> 2], MAX_CORNERS);
      out[o + 15] = nc;
      out[o + 16] = nc > 0 ? U[p + l.cornerFlags + nc - 1] : 0;
      const corners = (p + l.cornerVerts) >> 2;
      for (let k = 0; k < nc * 3; ++k) out[o + 17 + k] = F[corners + k];
      const nn = Math.min(I[(p + l.nneis) >> 2], MAX_NEIS);
      out[o + 29] = nn;
      for (let k = 0; k < nn; ++k) out[o + 30 + k] = I[(p + l.neiIdx + k * l.neiStride) >> 2];
    }
  }

  return { ready, bake, clear, nearest, findPath, makeCrowd, addAgent, removeAgent, setParams, snap, requestMoves,
           halt, wake, thaw, requestVelocity, resetMove, warp, moveBy, update, read,
           constants: { STRIDE, MAX_CORNERS, MAX_NEIS } };
})();
